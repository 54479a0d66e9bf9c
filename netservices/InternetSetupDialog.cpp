/*
 * Builds the internet settings dialog and ties each control to the shared InternetDialogContext
 * p_. The helpers check, text, pickerBox and picker create a control, record it in checks_,
 * texts_, pickerBox_ or scroll_, and connect its signal to an OstrelFTPSetup_* function that
 * writes p_, followed by changed(). refresh runs the other way, copying p_ back into every
 * recorded control while blocking signals or skipping equal values, so loading a value never
 * re-runs the handlers. The constructor calls refresh last, once every control and connection
 * exists.
 */
#include "netservices/InternetSetupDialog.h"

#include "netservices/InternetDialog.h"
#include "netservices/InternetDialogContext.h"
#include "platform/AccessibleNames.h"
#include "platform/ScreenFit.h"
#include "platform/TextFit.h"
#include "platform/UpDownPicker.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A sunken separator, used as the vertical line between the two columns and as the horizontal
// lines between sections.
QFrame* line(QFrame::Shape shape)
{
    auto* f = new QFrame;
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QLabel* label(const QString& text)
{
    return new QLabel(text);
}

// A weather network's field and its caption; the field is called by both
// (the networks' captions are alike).
void netField(QGridLayout* grid, int row, int column, const QString& caption, const QString& network,
              QLineEdit* box)
{
    // The caption is the box's buddy, so its mnemonic moves focus to the box. The accessible name
    // joins the network and the caption, e.g. "Weather Underground: Your Station ID" and
    // "weatherforyou: Your Station ID", so the repeated captions stay distinct.
    auto* l = label(caption);
    l->setBuddy(box);
    platform::nameAs(box, network + QStringLiteral(": ") + caption);
    grid->addWidget(l, row, column);
    grid->addWidget(box, row, column + 1);
}

// The text boxes' live settings.
QString& ftpServer(InternetDialogContext& c) { return c.settings.internet.ftp.FTPServer; }
// Each accessor returns a reference into p_.settings, so one function pointer per text box lets
// the edit handler write the setting and refresh read it back. Because every accessor is a
// separate function, its pointer also identifies the row (see the mail table).
QString& ftpRemDir(InternetDialogContext& c) { return c.settings.internet.ftp.FTPRemDir; }
QString& remoteFile(InternetDialogContext& c) { return c.settings.internet.ftp.FTPRemoteFile; }
QString& ftpUser(InternetDialogContext& c) { return c.settings.internet.ftp.FTPUser; }
QString& ftpPass(InternetDialogContext& c) { return c.settings.internet.ftp.FTPPass; }
QString& localPath(InternetDialogContext& c) { return c.settings.internet.ftp.LocalPath; }
QString& wuUser(InternetDialogContext& c) { return c.settings.internet.weathernet.WUuser; }
QString& wuPass(InternetDialogContext& c) { return c.settings.internet.weathernet.WUpass; }
QString& hwUser(InternetDialogContext& c) { return c.settings.internet.weathernet.HWuser; }
QString& hwPass(InternetDialogContext& c) { return c.settings.internet.weathernet.HWpass; }
QString& aprsId(InternetDialogContext& c) { return c.settings.internet.weathernet.APRSuser; }
QString& mailTitle(InternetDialogContext& c) { return c.settings.internet.mail.MailTitle; }
QString& mailServer(InternetDialogContext& c) { return c.settings.internet.mail.MailServer; }
QString& mailTo(InternetDialogContext& c) { return c.settings.internet.mail.MailTo; }
QString& mailCc(InternetDialogContext& c) { return c.settings.internet.mail.Mailcc; }
QString& mailBcc(InternetDialogContext& c) { return c.settings.internet.mail.MailBcc; }
QString& mailMyAddr(InternetDialogContext& c) { return c.settings.internet.mail.MailMyAddr; }
QString& mailAttach(InternetDialogContext& c) { return c.settings.internet.mail.MailAttach; }

// Shared by the upload-interval and mail-time pickers: index 0 is the hours tip and index 1 the
// minutes tip.
const char* const kTimeTip[] = {
    "Use the up/down arrows to select the \"hours\" part of the time",
    "Use the up/down arrows to select the \"minutes\" part of the time",
};

}  // namespace

// p_ is a reference kept for the dialog's lifetime, and every connected lambda writes through it,
// so the context must outlive the dialog.
OstrelFTPSetup::OstrelFTPSetup(InternetDialogContext& p) : DialogWindow(p.windows, Form::OstrelFTPSetup), p_(p)
{
    setWindowTitle(p.lock.Caption);
    auto* body = new QWidget(this);  // its controls are found as the dialog's
    auto* outer = new QHBoxLayout(body);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    outer->addLayout(left, 1);
    outer->addWidget(line(QFrame::VLine));
    outer->addLayout(right, 1);

    // FTP upload and local save.
    auto* ftpRow = new QHBoxLayout;
    // Each check() call also records the box with its InternetCheck, which lets refresh set it
    // from the context and find() look it up.
    ftpRow->addWidget(check("ChkEnableFTP", QStringLiteral("Enable timed FTP Uploading"), InternetCheck::ChkEnableFTP,
                            "Tick this box to enable FTP uploading"));
    ftpRow->addWidget(check("chkFTPact", QStringLiteral("Use active mode"), InternetCheck::chkFTPact));
    ftpRow->addWidget(check("chkLogResponses", QStringLiteral("Log Responses"), InternetCheck::chkLogResponses,
                            "Tick the box to log responses from remote FTP host for troubleshooting purposes. "
                            "(Warning -  files can become very large very quickly!)"));
    ftpRow->addStretch();
    left->addLayout(ftpRow);
    auto* every = new QHBoxLayout;
    every->addWidget(label(QStringLiteral("FTP and/or Save every ....")));
    // The value box of picker n must be created before picker(n), because picker() connects to
    // pickerBox_[n] only if it already exists. Picker 1 runs from 0 to 24 hours and picker 2 from
    // 0 to 59 minutes.
    every->addWidget(pickerBox(1, "TxtHours", kTimeTip[0], "FTP and/or Save every, hours"));
    every->addWidget(picker(1, 0, 24));
    every->addWidget(label(QStringLiteral("Hours")));
    every->addSpacing(8);
    every->addWidget(pickerBox(2, "TxtMins", kTimeTip[1], "FTP and/or Save every, minutes"));
    every->addWidget(picker(2, 0, 59));
    every->addWidget(label(QStringLiteral("Minutes")));
    every->addStretch();
    left->addLayout(every);
    left->addWidget(check("ChkDoEmailToo", QStringLiteral("FTP upload only when sending email"),
                          InternetCheck::ChkDoEmailToo,
                          "Check this box if you want Ostrel to perform an FTP upload when email is being sent"));
    left->addWidget(check("chkLocal", QStringLiteral("Save files locally in the following path ...."),
                          InternetCheck::chkLocal,
                          "Check this box if you want all files normally sent by FTP to be saved locally .... "
                          "also saves the almanac and log files locally"));
    auto* local = new QHBoxLayout;
    auto* localBox = text("txtLocalPath", localPath,
                          "The path to the folder The full path to the location where locally saved files "
                          "should be saved.");
    // This box has no caption label, so it is given an accessible name directly instead of taking
    // one from a caption.
    platform::nameAs(localBox, QStringLiteral("Path for files saved locally"));
    local->addWidget(localBox);
    auto* browseLocal = button("Command6", QStringLiteral("Browse"),
                               "Click to browse to the location where locally saved files should be saved.");
    local->addWidget(browseLocal);
    left->addLayout(local);
    auto* server = new QGridLayout;
    // One row per entry: the caption goes in column 0 and the box in column 1. The accessor binds
    // the box to its setting and the object name is what findText later looks up.
    const struct {
        const char* caption;
        const char* name;
        QString& (*field)(InternetDialogContext&);
        const char* tip;
    } ftpFields[] = {
        {"Remote FTP Server", "TxtFTPServer", ftpServer,
         "The FTP server your pages go to ... e.g. ftp.example.org or 192.0.2.10 (required field)"},
        {"Remote Directory", "txtFTPRemDir", ftpRemDir,
         "directory on remote FTP server ... e.g. public_html (optional field)"},
        {"Remote File Name", "TxtRemoteFile", remoteFile,
         "The name you want to give to the uploaded file ... e.g. myweather.html (required field)"},
        {"Your username", "TxtFTPUser", ftpUser, "The username for your FTP account"},
        {"Your password", "TxtFTPPass", ftpPass, "The password for your FTP account"},
    };
    // r is reused by the mail table below, which resets it to 0.
    int r = 0;
    for (const auto& f : ftpFields) {
        auto* caption = label(QString::fromLatin1(f.caption));
        auto* box = text(f.name, f.field, f.tip);
        platform::nameAfter(box, caption);
        server->addWidget(caption, r, 0);
        server->addWidget(box, r++, 1);
    }
    left->addLayout(server);
    // The table has no echo mode, so the password box is masked after the loop by looking it up by
    // name.
    findText("TxtFTPPass")->setEchoMode(QLineEdit::Password);
    left->addWidget(line(QFrame::HLine));

    // Weather networks.
    auto* nets = new QGridLayout;
    // The check boxes span all four columns. netField puts each caption at column c and its box at
    // c+1, giving two caption/box pairs per row in columns 0-1 and 2-3.
    nets->addWidget(check("chkWU", QStringLiteral("Enable uploading to Weather Underground"), InternetCheck::chkWU,
                          "Tick to enable uploading of your data to Weather Underground (www.wunderground.com)"),
                    0, 0, 1, 4);
    netField(nets, 1, 0, QStringLiteral("Your Station ID"), QStringLiteral("Weather Underground"),
             text("txtWUuser", wuUser, "Your Weather Underground station ID (obtain from Weather Underground)"));
    netField(nets, 1, 2, QStringLiteral("Your Password"), QStringLiteral("Weather Underground"),
             text("txtWUpass", wuPass, "Your Weather Underground password (obtained from Weather Underground)"));
    nets->addWidget(check("chkHW", QStringLiteral("Enable uploading to weatherforyou/hamweather"),
                          InternetCheck::chkHW),
                    2, 0, 1, 4);
    netField(nets, 3, 0, QStringLiteral("Your Station ID"), QStringLiteral("weatherforyou"),
             text("txtHWUser", hwUser,
                  "Your Hamweather/weatherforyou station ID. (obtain from weatherforyou/hamweather)"));
    netField(nets, 3, 2, QStringLiteral("Your Password"), QStringLiteral("weatherforyou"),
             text("txtHWpass", hwPass,
                  "Your weatherforyou/hamweather password (obtained from hamweather/weatherforyou)"));
    auto* aprs = check("chkAPRS", QStringLiteral("Enable uploading to CWOP / APRSWXNET"), InternetCheck::chkAPRS);
    // Left presses on chkAPRS reach eventFilter before the check box handles them.
    aprs->installEventFilter(this);
    nets->addWidget(aprs, 4, 0, 1, 4);
    // CWOP has only the station ID field, in columns 0-1, and no password.
    netField(nets, 5, 0, QStringLiteral("Station ID/callsign"), QStringLiteral("CWOP"), text("txtAPRSID", aprsId));
    left->addLayout(nets);
    findText("txtWUpass")->setEchoMode(QLineEdit::Password);
    findText("txtHWpass")->setEchoMode(QLineEdit::Password);
    auto* netEvery = new QHBoxLayout;
    auto* netLabel = label(QStringLiteral("Upload Weather Underground and/or Weatherforyou data every"));
    netLabel->setWordWrap(true);
    netEvery->addWidget(netLabel, 1);
    // Picker 3 runs from 5 to 60 minutes; its value box has no tooltip.
    netEvery->addWidget(pickerBox(3, "txtWUmins", nullptr, "Upload weather network data every, minutes"));
    netEvery->addWidget(picker(3, 5, 60));
    netEvery->addWidget(label(QStringLiteral("Minutes")));
    left->addLayout(netEvery);
    left->addStretch();

    // E-mail and its sending times.
    right->addWidget(check("ChkSendMail", QStringLiteral("Send email at the listed times"),
                           InternetCheck::ChkSendMail, "Tick this box to enable email sending"));
    auto* times = new QHBoxLayout;
    auto* pickers = new QVBoxLayout;
    auto* clock = new QHBoxLayout;
    // The mail-time hour picker runs from 0 to 23, while the upload-interval hour picker (picker
    // 1) allows 24.
    clock->addWidget(pickerBox(5, "TxtMailTimeHours", kTimeTip[0], "Email time to add, hours"));
    clock->addWidget(picker(5, 0, 23));
    clock->addWidget(label(QStringLiteral(":")));
    clock->addWidget(pickerBox(6, "TxtMailTimeMins", kTimeTip[1], "Email time to add, minutes"));
    clock->addWidget(picker(6, 0, 59));
    pickers->addLayout(clock);
    pickers->addWidget(label(QStringLiteral("(24 hour clock)")));
    auto* add = button("Command2", QStringLiteral("Add ->"), "Click this button to add the selected time to the list");
    auto* remove = button("Command3", QStringLiteral("<- Remove"),
                          "Highlight an entry in the list then click this button to remove it from the list");
    pickers->addWidget(add);
    pickers->addWidget(remove);
    pickers->addStretch();
    times->addLayout(pickers);
    // Kept as a member because refresh rebuilds its items from s.mail.MailList and restores the
    // selected row.
    mailList_ = new QListWidget;
    mailList_->setObjectName(QStringLiteral("MailList"));
    mailList_->setToolTip(QStringLiteral("List of times at which Ostrel will attempt to send email"));
    mailList_->setFixedHeight(110);
    platform::nameAs(mailList_, QStringLiteral("Times to send email"));
    times->addWidget(mailList_, 1);
    right->addLayout(times);
    auto* mail = new QGridLayout;
    const struct {
        const char* caption;
        const char* name;
        QString& (*field)(InternetDialogContext&);
        const char* tip;
    } mailFields[] = {
        {"Mail Message Title", "TxtMailTitle", mailTitle,
         "A title for the mail message ... e.g. Weather at my station"},
        {"Mail (SMTP) Server", "TxtMailServer", mailServer,
         "The mail server that sends your mail ... e.g. smtp.example.org or 192.0.2.25 (required field)"},
        {"Mail To:", "TxtMailTo", mailTo,
         "The address Ostrel sends the mail to ... e.g. friend@example.org (required field)"},
        {"cc:", "TxtMailcc", mailCc, "The email address to cc (carbon copy) mail to"},
        {"Bcc:", "TxtMailBcc", mailBcc, "The email address to Bcc (Blind carbon copy) mail to"},
        {"Your email address", "TxtMailMyAddr", mailMyAddr,
         "Your own email address, the sender of the mail ... e.g. me@example.org (required field)"},
        {"File(s) to attach", "TxtMailAttach", mailAttach,
         "Files you wish to attach ... e.g. c:\\ostrel\\ostrel.log  Ostrel will automatically insert a ; to "
         "separate multiple entries (optional field)"},
    };
    // The mail rows start again at grid row 0 of their own grid.
    r = 0;
    for (const auto& f : mailFields) {
        const int columns = f.field == mailAttach ? 1 : 2;  // the attachments keep room for "..."
        auto* caption = label(QString::fromLatin1(f.caption));
        auto* box = text(f.name, f.field, f.tip);
        platform::nameAfter(box, caption);
        mail->addWidget(caption, r, 0);
        // Every box spans columns 1 and 2 except the attachment box, which spans only column 1.
        mail->addWidget(box, r++, 1, 1, columns);
    }
    auto* attach = button("Command4", QStringLiteral("..."), "Open a file dialog box to find the file you want to attach");
    attach->setFixedWidth(32);
    platform::nameAs(attach, QStringLiteral("Find a file to attach"));
    // r - 1 is the last row written. This is the attachment row only because mailFields ends with
    // it, so reordering the table would move the "..." button to another row.
    mail->addWidget(attach, r - 1, 2);
    right->addLayout(mail);
    right->addWidget(line(QFrame::HLine));

    // Additional upload files.
    auto* filesCaption = label(QStringLiteral("Additional file(s) to be uploaded via FTP"));
    right->addWidget(filesCaption);
    auto* filesRow = new QHBoxLayout;
    // Kept as a member because changed() moves its caret and refresh replaces its text.
    files_ = new QPlainTextEdit;
    // A list of names: Tab moves on to the next control, as in a text box.
    files_->setTabChangesFocus(true);
    platform::nameAfter(files_, filesCaption);
    files_->setObjectName(QStringLiteral("txtFTPfiles"));
    files_->setToolTip(QStringLiteral(
        "A comma delimited list of additional files to upload at FTP time. The full path/filename must be entered."));
    files_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    files_->setFixedHeight(56);
    filesRow->addWidget(files_, 1);
    auto* browseFiles = button("Command7", QStringLiteral("Browse"));
    filesRow->addWidget(browseFiles, 0, Qt::AlignTop);
    right->addLayout(filesRow);
    auto* uploads = new QHBoxLayout;
    uploads->addWidget(label(QStringLiteral("Upload additional files every")));
    uploads->addWidget(pickerBox(4, "txtUploads", nullptr, "Upload additional files every, normal uploads"));
    // Picker 4 counts normal uploads, from 1 to 1440.
    uploads->addWidget(picker(4, 1, 1440));
    uploads->addWidget(label(QStringLiteral("normal uploads")));
    uploads->addStretch();
    right->addLayout(uploads);
    right->addWidget(line(QFrame::HLine));

    // Dial-up and the buttons. The two dial-up boxes are stored as set, but
    // this computer uses the network it has and dials nothing.
    right->addWidget(check("ChkDial", QStringLiteral("Let Ostrel dial the connection as required?"),
                           InternetCheck::ChkDial,
                           "Not used on this computer: Ostrel uses the network connection the computer already "
                           "has and does not dial. The setting is kept."));
    right->addWidget(check("ChkHangup", QStringLiteral("Hang up when upload or email completed?"),
                           InternetCheck::ChkHangup,
                           "Not used on this computer: there is no dial-up line to hang up. The setting is kept."));
    auto* dialNote = label(QStringLiteral("(dialling and hanging up: not used on this computer)"));
    dialNote->setObjectName(QStringLiteral("lblDialNote"));
    right->addWidget(dialNote);
    // The buttons stay in view under the fields, at the right.
    auto* buttonRow = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow);
    row->addStretch();
    auto* buttons = new QGridLayout;
    row->addLayout(buttons);
    cmdUpload_ = button("cmdUpload", QStringLiteral("Force Upload Now"),
                        "Force Weather Underground/Weatherforyou upload now");
    cmdFTP_ = button("cmdFTP", QStringLiteral("Force FTP Now"), "Force an FTP upload now");
    cmdMail_ = button("cmdMail", QStringLiteral("Force Email Now"), "Force the sending of an email message now");
    hangUp_ = button("Command5", QStringLiteral("Hangup Now"), "Click this button to force Ostrel off line immediately");
    auto* done = button("Command1", QStringLiteral("Done"), "Save the settings and close this window");
    setEscapeButton(done);  // its checks may keep the dialog open
    buttons->addWidget(cmdUpload_, 0, 0);
    buttons->addWidget(cmdFTP_, 0, 1);
    buttons->addWidget(cmdMail_, 0, 2);
    buttons->addWidget(hangUp_, 1, 0);
    buttons->addWidget(done, 1, 2);
    right->addStretch();
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // The dialog keeps its one size; on a screen too small for it (a large
    // scale factor) it takes the screen and its fields scroll.
    platform::scrollWhenLargerThanScreen(*this, body, buttonRow);

    // Each button handler calls its form function with p_ and then changed(). changed() also
    // applies any caret position a handler left in p_.dialog.filesCaret.
    connect(add, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command2_Click(p_);
        changed();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command3_Click(p_);
        changed();
    });
    // The selected row goes to p_.dialog.MailListIndex (-1 when no row is current). refresh writes
    // it back under a signal blocker.
    connect(mailList_, &QListWidget::currentRowChanged, this, [this](int row) { p_.dialog.MailListIndex = row; });
    connect(attach, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command4_Click(p_);
        changed();
    });
    connect(browseFiles, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command7_Click(p_);
        changed();
    });
    connect(browseLocal, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command6_Click(p_);
        changed();
    });
    // Typing writes Additional_Files directly, with no fieldsChanged or changed() call. When
    // refresh sets the text it blocks this signal, so a load does not write the setting back.
    connect(files_, &QPlainTextEdit::textChanged, this,
            [this] { p_.settings.internet.ftp.Additional_Files = files_->toPlainText(); });
    // Member pointers to InternetDialogJobs' std::function fields, so one loop can connect all
    // three force buttons.
    const std::pair<QPushButton*, std::function<void()> InternetDialogJobs::*> jobs[] = {
        {cmdFTP_, &InternetDialogJobs::cmdFTP_Click},
        {cmdMail_, &InternetDialogJobs::cmdMail_Click},
        {cmdUpload_, &InternetDialogJobs::cmdUpload_Click},
    };
    for (const auto& [b, job] : jobs)
        connect(b, &QPushButton::clicked, this, [this, job = job] {
            // An empty job is skipped here. refresh also disables the button when its job is
            // empty.
            if (p_.jobs.*job)
                (p_.jobs.*job)();
            changed();
        });
    connect(hangUp_, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command5_Click(p_);
        changed();
    });
    connect(done, &QPushButton::clicked, this, [this] {
        OstrelFTPSetup_Command1_Click(p_);
        changed();
    });
    // Fills every control from p_. It runs only after all controls are registered and connected.
    refresh();
}

// Clicking the box updates the check in p_, runs the fields-changed rules and then changed().
// refresh sets the box under a QSignalBlocker, so a load does not run this path.
QCheckBox* OstrelFTPSetup::check(const char* name, const QString& caption, InternetCheck c, const char* tip)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    platform::nameButtonAfterText(box);
    if (tip)
        box->setToolTip(QString::fromUtf8(tip));
    checks_.append({box, c});
    connect(box, &QCheckBox::toggled, this, [this, c](bool on) {
        OstrelFTPSetup_setCheck(p_, c, on);
        OstrelFTPSetup_fieldsChanged(p_);
        changed();
    });
    return box;
}

// Connected to textEdited, which Qt emits only for user edits, not for setText. As a result,
// refresh writing the box does not write the setting back.
QLineEdit* OstrelFTPSetup::text(const char* name, QString& (*field)(InternetDialogContext&), const char* tip)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(150);
    if (tip)
        e->setToolTip(QString::fromUtf8(tip));
    texts_.append({e, field});
    connect(e, &QLineEdit::textEdited, this, [this, field](const QString& t) {
        field(p_) = t;
        OstrelFTPSetup_fieldsChanged(p_);
        changed();
    });
    return e;
}

// A read-only, centred box sized to the widest text OstrelFTPSetup_pickerTexts(n) can produce. It
// is stored at pickerBox_[n] for the picker with the same n.
QLineEdit* OstrelFTPSetup::pickerBox(int n, const char* name, const char* tip, const char* accessibleName)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    platform::fitToWidestText(*e, OstrelFTPSetup_pickerTexts(n));
    e->setFocusPolicy(Qt::NoFocus);  // until its picker takes the keys from it
    if (tip)
        e->setToolTip(QString::fromUtf8(tip));
    platform::nameAs(e, QString::fromLatin1(accessibleName));
    pickerBox_[n] = e;
    return e;
}

// n runs from 1 to 6. scroll_ and pickerBox_ have seven slots, so slot 0 stays null.
UpDownPicker* OstrelFTPSetup::picker(int n, int lowest, int highest)
{
    auto* bar = new UpDownPicker(lowest, highest);
    bar->setObjectName(QStringLiteral("VScroll%1").arg(n));
    bar->setFixedHeight(26);
    scroll_[n] = bar;
    if (pickerBox_[n])
        bar->driveFrom(pickerBox_[n]);
    // A new picker position goes to OstrelFTPSetup_setScroll with the picker's number, followed by
    // changed().
    connect(bar, &UpDownPicker::positionChanged, this, [this, n](int v) {
        OstrelFTPSetup_setScroll(p_, n, v);
        changed();
    });
    return bar;
}

QPushButton* OstrelFTPSetup::button(const char* name, const QString& caption, const char* tip)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a button does not become the Enter-key default just by taking focus.
    b->setAutoDefault(false);
    if (tip)
        b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// A linear search of the registered check boxes; it returns nullptr for a check that was never
// registered.
QCheckBox* OstrelFTPSetup::find(InternetCheck c) const
{
    for (const CheckLink& l : checks_)
        if (l.check == c)
            return l.box;
    return nullptr;
}

// findChild searches recursively, so it finds boxes placed in body's layouts. It returns the first
// child with that object name.
QLineEdit* OstrelFTPSetup::findText(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void OstrelFTPSetup::activated()
{
    OstrelFTPSetup_Form_Activate(p_);
}

bool OstrelFTPSetup::eventFilter(QObject* watched, QEvent* e)
{
    // chkAPRS's mouse-down runs before its click; a message shown then keeps
    // the press, so the box is changed here as the click would.
    auto* aprs = find(InternetCheck::chkAPRS);
    if (watched == aprs && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // When the mouse-down rule returns true, the filter toggles the box itself and swallows
        // the press, so the box is not toggled twice. The toggle still emits toggled, which runs
        // the normal check handler. Otherwise the press continues as usual.
        if (OstrelFTPSetup_chkAPRS_MouseDown(p_)) {
            aprs->toggle();
            return true;
        }
    }
    return DialogWindow::eventFilter(watched, e);
}

// After the base handling, a caret request (filesCaret >= 0) is applied once and then reset to -1.
// The position is clamped to the text length, e.g. a caret of 12 in an 8-character list lands at
// 8, and the list box takes focus.
void OstrelFTPSetup::changed()
{
    DialogWindow::changed();
    int& caret = p_.dialog.filesCaret;
    if (caret >= 0) {
        QTextCursor cursor = files_->textCursor();
        cursor.setPosition(std::min(caret, int(files_->toPlainText().size())));
        files_->setTextCursor(cursor);
        files_->setFocus();
        caret = -1;
    }
}

void OstrelFTPSetup::refresh()
{
    const InternetDialogState& d = p_.dialog;
    const netservices::InternetEnables& e = d.enables;
    setWindowTitle(p_.lock.Caption);
    setEnabled(p_.lock.Enabled);
    // The blocker stops toggled from running setCheck and fieldsChanged while the box only mirrors
    // p_.
    for (const CheckLink& l : checks_) {
        const QSignalBlocker b(l.box);
        l.box->setChecked(OstrelFTPSetup_isChecked(p_, l.check));
    }
    // Of the check boxes, only these two are enabled or disabled by the state's enables.
    find(InternetCheck::ChkDoEmailToo)->setEnabled(e.ChkDoEmailToo);
    find(InternetCheck::ChkHangup)->setEnabled(e.ChkHangup);
    for (const TextLink& t : texts_) {
        const QString& v = t.field(p_);
        // Only a differing value is written, because setText moves the cursor to the end; this
        // avoids disturbing a box the user is typing in.
        if (t.box->text() != v)
            t.box->setText(v);
    }
    const std::pair<const char*, bool> enabled[] = {
        {"txtWUuser", e.txtWUuser}, {"txtWUpass", e.txtWUpass}, {"txtHWUser", e.txtHWUser},
        {"txtHWpass", e.txtHWpass}, {"txtAPRSID", e.txtAPRSID},
    };
    for (const auto& [name, on] : enabled)
        findText(name)->setEnabled(on);
    const InternetSettings& s = p_.settings.internet;
    // Index 0 is empty so that the indices match the picker numbers: 1 FTP hours, 2 FTP minutes, 3
    // weather-network minutes, 4 upload count, 5 and 6 the mail time.
    const QString boxes[7] = {{}, s.ftp.FTPHours, s.ftp.FTPMins, s.weathernet.WUmins, s.ftp.UploadCount,
                              d.TxtMailTimeHours, d.TxtMailTimeMins};
    for (int n = 1; n <= 6; ++n) {
        pickerBox_[n]->setText(boxes[n]);
        scroll_[n]->showPosition(OstrelFTPSetup_scroll(p_, n));
        scroll_[n]->setStep(OstrelFTPSetup_scrollStep(p_, n));
    }
    // The text is replaced only when it differs, since replacing it moves the cursor. The blocker
    // keeps textChanged from writing Additional_Files back.
    if (files_->toPlainText() != s.ftp.Additional_Files) {
        const QSignalBlocker b(files_);
        files_->setPlainText(s.ftp.Additional_Files);
    }
    {
        // The blocker keeps clear, addItems and setCurrentRow from overwriting MailListIndex. The
        // items are rebuilt only when their texts differ from MailList.
        const QSignalBlocker b(mailList_);
        QStringList shown;
        for (int i = 0; i < mailList_->count(); ++i)
            shown << mailList_->item(i)->text();
        if (shown != s.mail.MailList) {
            mailList_->clear();
            mailList_->addItems(s.mail.MailList);
        }
        mailList_->setCurrentRow(d.MailListIndex);
        // setCurrentRow(-1) drops the current row but can leave a highlighted selection, so an
        // index below 0 also clears the selection.
        if (d.MailListIndex < 0)
            mailList_->clearSelection();
    }
    // A force button is enabled only when the state allows it and its job is set.
    cmdFTP_->setEnabled(d.cmdFTP.Enabled && bool(p_.jobs.cmdFTP_Click));
    cmdMail_->setEnabled(d.cmdMail.Enabled && bool(p_.jobs.cmdMail_Click));
    cmdUpload_->setEnabled(d.cmdUpload.Enabled && bool(p_.jobs.cmdUpload_Click));
}

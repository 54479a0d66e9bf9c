/*
 * Shows the About dialog over a model kept in AboutContext's about, which holds two text lines and
 * three AboutLink entries. The frmAbout_* functions change only that model, or unload the form or
 * open a link. Each widget handler calls one of them and then refreshes from the model, so the
 * model decides text, colour and visibility. Form_Load fills version and build from the ini
 * setting and clears all three links. arrange then hides their sentences and moves Close up under
 * the description.
 */
#include "ui/AboutWindow.h"

#include "platform/EventPump.h"
#include "core/UtilityModules.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "platform/DialogWindow.h"
#include "platform/WidgetStyle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <cmath>

namespace {

const QString DefaultVersion = QStringLiteral("Ostrel|202|251003");
constexpr Rgb kBlue = Rgb::fromBgr(0xFF7000);
constexpr Rgb kYellow = Rgb::fromBgr(0x00FFFF);
constexpr Rgb kGreen = Rgb::fromBgr(0x00FF00);

// A colour with r 10, g 20 and b 30 becomes rgb(10, 20, 30) for a style sheet.
QString css(Rgb c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
}

// Twips to pixels, rounded to the nearest: at 15 twips per pixel, 5595 gives 373 and 240 gives 16.
int px(int twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

// A link label: reports the pointer entering and leaving it and a click.
class LinkLabel final : public QLabel {
public:
    LinkLabel(AboutContext& p, AboutLinkId id, QWidget* parent) : QLabel(parent), p_(p), id_(id)
    {
        // Plain text, so a caption is never read as rich text; tracking delivers moves without a
        // button held.
        setTextFormat(Qt::PlainText);
        setMouseTracking(true);
    }
    // Reads the model afresh each time; a non-link shows white with an arrow cursor.
    void refresh()
    {
        const AboutLink& l = p_.about.link(id_);
        setText(l.Caption);
        if (!l.isLink) {
            setCursor(Qt::ArrowCursor);
            setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
            return;
        }
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; text-decoration: %2; }")
                          .arg(css(l.ForeColor), l.Underline ? QStringLiteral("underline") : QStringLiteral("none")));
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The tracking flag makes the hover change happen once on entry, not on every move.
        if (!p_.about.link(id_).tracking) {
            frmAbout_link_MouseMove(p_, id_);
            refresh();
        }
        QLabel::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        // Resets only when a hover set the tracking flag.
        if (p_.about.link(id_).tracking) {
            frmAbout_link_Leave(p_, id_);
            refresh();
        }
        QLabel::leaveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A click counts only when released inside the label, so dragging off cancels it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            frmAbout_link_Click(p_, id_);
            refresh();
        }
        QLabel::mouseReleaseEvent(e);
    }

private:
    AboutContext& p_;
    AboutLinkId id_;
};

class FrmAboutWindow final : public DialogWindow {
    AboutContext& p_;
public:
    explicit FrmAboutWindow(AboutContext& p) : DialogWindow(p.windows, Form::frmAbout), p_(p)
    {
        setWindowTitle(QStringLiteral("Ostrel About..."));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        setStyleSheet(QStringLiteral("QDialog { background: %1; } QLabel { color: white; background: transparent; }")
                          .arg(css(kBlue)));
        // Sizes are given in twips and converted per axis.
        const double tx = p.windows.twipsPerPixelX(), ty = p.windows.twipsPerPixelY();
        const int width = px(5595, tx), margin = px(240, tx), inner = width - 2 * margin;

        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("Picture1"));
        // The picture is fixed at 150 by 90 pixels, not twips.
        picture_->setGeometry(margin, px(240, ty), 150, 90);
        picture_->setPixmap(aboutPicture(picture_->devicePixelRatioF()));
        // Redraws the picture when the ratio changes, for example on another screen.
        whenPixelRatioChanges(picture_, [this] { picture_->setPixmap(aboutPicture(picture_->devicePixelRatioF())); });

        auto* title = new QLabel(QStringLiteral("Ostrel"), this);
        title->setObjectName(QStringLiteral("Label2"));
        QFont big(QStringLiteral("Tahoma"));
        big.setStyleHint(QFont::SansSerif);
        big.setPointSizeF(21.75);
        big.setBold(true);
        title->setFont(big);
        title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(css(kYellow)));
        // The title starts 10 pixels past the 150-pixel picture.
        title->setGeometry(margin + 160, px(240, ty), inner - 160, 44);

        label3_ = new QLabel(this);
        label3_->setObjectName(QStringLiteral("Label3"));
        label3_->setGeometry(margin + 160, px(240, ty) + 48, inner - 160, 18);
        label4_ = new QLabel(this);
        label4_->setObjectName(QStringLiteral("Label4"));
        label4_->setGeometry(margin + 160, px(240, ty) + 68, inner - 160, 18);

        const int y = px(240, ty) + 100;
        description_ = new QLabel(
            QStringLiteral("Weather monitoring software for the WM-918/WX-200 electronic weather station"), this);
        description_->setObjectName(QStringLiteral("Label1"));
        description_->setWordWrap(true);
        // The height fits the wrapped text at inner width; arrange places the links below its
        // bottom.
        description_->setGeometry(margin, y, inner, description_->heightForWidth(inner));

        const std::pair<const char*, AboutLinkId> rows[] = {
            {"The latest version of Ostrel will always be found at", AboutLinkId::lblUrl},
            {"The program author can be contacted at", AboutLinkId::lblEmail},
            {"For program support visit the Ostrel forum at", AboutLinkId::lblForum},
        };
        static const char* const names[] = {"lblUrl", "lblEmail", "lblForum"};
        static const char* const captions[] = {"Label5", "Label6", "Label7"};
        // arrange reads AboutLinkId(i), so rows[i], names[i] and captions[i] must stay in the
        // enum's order.
        for (int i = 0; i < 3; ++i) {
            sentences_[i] = new QLabel(QString::fromLatin1(rows[i].first), this);
            sentences_[i]->setObjectName(QString::fromLatin1(captions[i]));
            links_[i] = new LinkLabel(p, rows[i].second, this);
            links_[i]->setObjectName(QString::fromLatin1(names[i]));
        }

        close_ = new QPushButton(QStringLiteral("Close"), this);
        close_->setObjectName(QStringLiteral("Command1"));
        close_->setToolTip(QStringLiteral("Close this window"));
        close_->setDefault(true);
        // Goes through the model action, then platform::afterEvent.
        connect(close_, &QPushButton::clicked, this, [this] {
            frmAbout_Command1_Click(p_);
            platform::afterEvent();
        });

        // The model is loaded before the first refresh, so the labels and link visibility come
        // from it.
        frmAbout_Form_Load(p);
        refresh();
    }

    void refresh() override
    {
        label3_->setText(p_.about.Label3);
        label4_->setText(p_.about.Label4);
        for (LinkLabel* l : links_)
            l->refresh();
        arrange();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The title bar's close is the Close button.
        e->ignore();
        frmAbout_Command1_Click(p_);
    }
    // Escape takes the same path as Close.
    void reject() override { frmAbout_Command1_Click(p_); }

private:
    // 150 x 90, drawn at the screen's pixel ratio.
    static QPixmap aboutPicture(qreal ratio)
    {
        // Device pixels scale while the logical size stays 150 by 90: a ratio of 2 gives 300 by
        // 180 pixels.
        QPixmap pm((QSizeF(150, 90) * ratio).toSize());
        pm.setDevicePixelRatio(ratio);
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 90);
        sky.setColorAt(0, QColor(120, 180, 255));
        sky.setColorAt(1, QColor(20, 70, 170));
        g.fillRect(QRectF(0, 0, 150, 90), sky);
        // Centres the 64-pixel icon: (150-64)/2 is 43 and (90-64)/2 is 13.
        g.drawPixmap(QRect(43, 13, 64, 64), ostrelIcon().pixmap(QSize(64, 64), ratio));
        g.setPen(QPen(QColor(255, 255, 255, 160), 1));
        // The half-pixel offset puts the 1-pixel border on pixel centres.
        g.drawRect(QRectF(0.5, 0.5, 149, 89));
        return pm;
    }

    // A sentence and its link show only with a published address: without
    // one the sentence is left out whole and the rest closes up.
    void arrange()
    {
        const double tx = p_.windows.twipsPerPixelX(), ty = p_.windows.twipsPerPixelY();
        const int width = px(5595, tx), margin = px(240, tx), inner = width - 2 * margin;
        int y = description_->geometry().bottom() + 12;
        for (int i = 0; i < 3; ++i) {
            const AboutLink& l = p_.about.link(AboutLinkId(i));
            // Shown only when the entry is a link and has a caption.
            const bool shown = l.isLink && !l.Caption.isEmpty();
            sentences_[i]->setVisible(shown);
            links_[i]->setVisible(shown);
            if (!shown)
                continue;
            sentences_[i]->setGeometry(margin, y, inner, 18);
            links_[i]->setGeometry(margin + 12, y + 18, inner - 12, 18);
            // Each shown pair takes 44 pixels: 18 for the sentence, 18 for the link and an 8-pixel
            // gap.
            y += 44;
        }
        // Centred: with width 373, Close sits at x 141.
        close_->setGeometry((width - 90) / 2, y + 4, 90, close_->sizeHint().height());
        // The bottom margin matches the 240-twip top margin; with no links shown, y is 12 below
        // the description.
        setFixedSize(width, close_->geometry().bottom() + 1 + px(240, ty));
    }

    QLabel* picture_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* sentences_[3] = {};
    LinkLabel* links_[3] = {};
    QPushButton* close_ = nullptr;
};

}  // namespace

void frmAbout_Form_Load(AboutContext& p)
{
    AboutWindowModel& m = p.about;
    // QStringList::value gives an empty string past the end, so a stamp without '|' shows both
    // parts as unknown.
    const QStringList parts =
        p.IniFile.GetSetting(QStringLiteral("Main"), QStringLiteral("Version"), DefaultVersion).split(QLatin1Char('|'));
    const QString version = parts.value(1).trimmed();
    const QString build = parts.value(2).trimmed();
    // A stamp without a version or build part shows that part as unknown.
    m.Label3 = version.isEmpty() ? QStringLiteral("Version unknown")
                                 : QStringLiteral("Version ") + version.left(1) + QLatin1Char('.') + version.right(2);
    m.Label4 = build.isEmpty() ? QStringLiteral("Build unknown") : QStringLiteral("Build ") + build;
    for (AboutLinkId id : {AboutLinkId::lblUrl, AboutLinkId::lblEmail, AboutLinkId::lblForum}) {
        AboutLink& l = m.link(id);
        // No address is published with this build: its sentence is left out.
        l = AboutLink{};
        // Every link is left with isLink false, which arrange treats as hidden.
        l.isLink = false;
    }
}

void frmAbout_Command1_Click(AboutContext& p)
{
    // The click sound plays before the form is unloaded.
    ModPlaySound::Click();
    p.windows.unload(Form::frmAbout);
}

void frmAbout_link_MouseMove(AboutContext& p, AboutLinkId id)
{
    AboutLink& l = p.about.link(id);
    if (!l.isLink)
        return;
    // The hover look is green and underlined; Leave restores yellow with no underline.
    l.ForeColor = kGreen;
    l.Underline = true;
    l.tracking = true;
}

void frmAbout_link_Leave(AboutContext& p, AboutLinkId id)
{
    AboutLink& l = p.about.link(id);
    if (!l.isLink)
        return;
    l.tracking = false;
    l.Underline = false;
    l.ForeColor = kYellow;
}

void frmAbout_link_Click(AboutContext& p, AboutLinkId id)
{
    const AboutLink& l = p.about.link(id);
    if (!l.isLink)
        return;
    // The label goes back to its resting look before the document opens.
    frmAbout_link_Leave(p, id);
    platform::launcher().openDocument(frmAbout_linkTarget(l, id));
}

QString frmAbout_linkTarget(const AboutLink& link, AboutLinkId id)
{
    // The caption becomes a mailto target with the subject preset to "Ostrel: ".
    if (id == AboutLinkId::lblEmail)
        return QStringLiteral("mailto:") + link.Caption + QStringLiteral("?SUBJECT=Ostrel: ");
    return link.Caption;
}

QWidget* newFrmAbout(AboutContext& p)
{
    // Created with no parent.
    return new FrmAboutWindow(p);
}

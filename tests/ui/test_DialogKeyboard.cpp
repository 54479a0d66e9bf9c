// Every dialog from the keyboard and for a screen reader (offscreen): Tab
// walks through every input control and the focus leaves each one, the first
// focus lands on a field (never on a scroll area), every control the focus
// reaches has a name without padding or dot leaders, and a value set with
// up/down arrows takes the arrow keys in its box.
#include "ui/DesktopFixture.h"

#include "platform/AccessibleNames.h"
#include "platform/Lamp.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>

namespace {

struct DialogCase {
    Form form;
    // The boxes of values set with up/down arrows: each takes the focus and
    // moves its value with Up.
    std::vector<const char*> pickers;
};

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// A control a user enters something with or acts on.
bool isInputControl(QWidget* w)
{
    if (!w->isVisibleTo(w->window()) || !w->isEnabled())
        return false;
    if (qobject_cast<QScrollBar*>(w))
        return false;  // a picker's bar is the mouse's; its box stands for it
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return !e->isReadOnly() || e->focusPolicy() != Qt::NoFocus;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return !e->isReadOnly();
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
           || qobject_cast<QAbstractItemView*>(w);
}

bool hasPaddingOrLeaders(const QString& name)
{
    return name != name.trimmed() || name.contains(QStringLiteral(".."));
}

class DialogKeyboard : public DesktopTest {
protected:
    QWidget* open(Form form)
    {
        p->windows().show(form);
        QWidget* w = desktop->widget(form);
        if (!w)
            return nullptr;
        w->setEnabled(true);  // a locked dialog is walked as the unlocked one
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QApplication::processEvents();
        return w;
    }
};

TEST_F(DialogKeyboard, TabReachesAndLeavesEveryControlAndEachHasAName)
{
    start("[Main]\r\nHasRun=True\r\nLatitude=51.5\r\nLongitude=-0.12\r\n[FTP]\r\nFTPen=True\r\n"
          "EMailEn=True\r\nWUactive=True\r\nnumofentries=1\r\nMailList(0)=18:00\r\n");
    const DialogCase cases[] = {
        {Form::Form2, {"TxtLogMins"}},
        {Form::frmSetupUnits, {}},
        {Form::frmAlarms, {"TxtAOuTempHi", "TxtABarLo"}},
        {Form::Ostrellatlong, {}},
        {Form::OstrelFTPSetup,
         {"TxtHours", "TxtMins", "txtWUmins", "txtUploads", "TxtMailTimeHours", "TxtMailTimeMins"}},
        {Form::OstrelComment, {}},
        {Form::OstrelComment2, {}},
        {Form::OstrelEditDSR, {}},
        {Form::FrmMarquee, {}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(formName(c.form));
        QWidget* dialog = open(c.form);
        ASSERT_TRUE(dialog);

        // The first focus is on a control of the dialog's own.
        QWidget* first = dialog->focusWidget();
        ASSERT_TRUE(first);
        EXPECT_FALSE(qobject_cast<QScrollArea*>(first));
        EXPECT_TRUE(isInputControl(first)) << first->objectName().toStdString();

        QList<QWidget*> inputs;
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if (isInputControl(w) && !qobject_cast<QAbstractItemView*>(w->parentWidget()))
                inputs << w;
        ASSERT_FALSE(inputs.isEmpty());

        // Tab once round the chain and a little further: the focus moves on at
        // every press, and comes back to where it started.
        QSet<QWidget*> reached;
        QWidget* at = first;
        for (qsizetype i = 0; i < inputs.size() + 2; ++i) {
            reached << at;
            QTest::keyClick(at, Qt::Key_Tab);
            QWidget* next = dialog->focusWidget();
            ASSERT_TRUE(next);
            EXPECT_NE(next, at) << "the focus stays in " << at->objectName().toStdString();
            at = next;
        }
        // An exclusive set of option buttons is one stop (the arrow keys move
        // within it): reached when one of its buttons is.
        auto reachedOrGroup = [&reached](QWidget* w) {
            if (reached.contains(w))
                return true;
            auto* option = qobject_cast<QRadioButton*>(w);
            if (!option)
                return false;
            for (QWidget* r : reached) {
                auto* other = qobject_cast<QRadioButton*>(r);
                if (other && ((option->group() && option->group() == other->group())
                              || (!option->group() && option->autoExclusive()
                                  && other->parentWidget() == option->parentWidget())))
                    return true;
            }
            return false;
        };
        for (QWidget* w : inputs)
            EXPECT_TRUE(reachedOrGroup(w)) << "not reached by Tab: " << w->objectName().toStdString() << " ("
                                             << w->metaObject()->className() << ")";
        for (QWidget* w : std::as_const(reached)) {
            EXPECT_FALSE(qobject_cast<QScrollArea*>(w)) << "a stop that shows nothing";
            const QString name = accessibleName(w);
            EXPECT_FALSE(name.isEmpty()) << "no name: " << w->objectName().toStdString();
            EXPECT_FALSE(hasPaddingOrLeaders(name)) << w->objectName().toStdString() << ": \""
                                                    << name.toStdString() << "\"";
        }

        for (const char* name : c.pickers) {
            SCOPED_TRACE(name);
            auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(box);
            EXPECT_TRUE(reached.contains(box));
            box->setFocus(Qt::TabFocusReason);
            const QString before = box->text();
            QTest::keyClick(box, Qt::Key_Up);
            QApplication::processEvents();
            const QString raised = box->text();
            EXPECT_NE(raised, before);
            QTest::keyClick(box, Qt::Key_Down);
            QApplication::processEvents();
            EXPECT_EQ(box->text(), before);
        }
        p->windows().hide(c.form);
        QApplication::processEvents();
    }
}

TEST_F(DialogKeyboard, TheFileListPassesTabOn)
{
    start();
    QWidget* dialog = open(Form::OstrelFTPSetup);
    ASSERT_TRUE(dialog);
    auto* files = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtFTPfiles"));
    ASSERT_TRUE(files);
    files->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(files, QStringLiteral("/srv/a.txt"));
    QTest::keyClick(files, Qt::Key_Tab);
    EXPECT_NE(dialog->focusWidget(), files);
    EXPECT_EQ(files->toPlainText(), QStringLiteral("/srv/a.txt"));
    EXPECT_EQ(p->settings.internet.ftp.Additional_Files, QStringLiteral("/srv/a.txt"));
    EXPECT_EQ(accessibleName(files), QStringLiteral("Additional file(s) to be uploaded via FTP"));
}

TEST_F(DialogKeyboard, TheMainWindowsButtonsAndLampsSayWhatTheyAre)
{
    start();
    Form1* main = desktop->mainWindow();
    ASSERT_TRUE(main);
    const char* const names[] = {"Exit", "Settings", "Logs", "Display", "Additional", "Reports", "Help"};
    for (int i = 0; i < 7; ++i) {
        auto* b = main->findChild<QPushButton*>(QStringLiteral("fmb_%1").arg(i));
        ASSERT_TRUE(b);
        EXPECT_EQ(accessibleName(b), QString::fromLatin1(names[i]));
    }
    auto* data = main->findChild<Lamp*>(QStringLiteral("Picture2_3"));
    ASSERT_TRUE(data);
    auto description = [data] {
        return QAccessible::queryAccessibleInterface(data)->text(QAccessible::Description);
    };
    EXPECT_EQ(accessibleName(data), QStringLiteral("Data"));
    EXPECT_EQ(description(), QStringLiteral("unlit"));
    p->stationLink.live.lampLit[StatusLamp::StationData] = true;
    main->refresh();
    EXPECT_EQ(description(), QStringLiteral("lit"));
    p->stationLink.live.lampLit[StatusLamp::StationData] = false;
    main->refresh();
    EXPECT_EQ(description(), QStringLiteral("unlit"));
}

TEST(CaptionName, LeadersPaddingAndMnemonicsGo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Alarm if Humidity is more than .........................", "Alarm if Humidity is more than"},
        {"Save files locally in the following path ....", "Save files locally in the following path"},
        {"FTP and/or Save every ....", "FTP and/or Save every"},
        {"   E&xit", "Exit"},
        {"Accept && Close", "Accept & Close"},
        {"Mail To:", "Mail To:"},
        {"e.g. this", "e.g. this"},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(platform::captionName(QString::fromUtf8(caption)), QString::fromUtf8(name)) << caption;
}

}  // namespace

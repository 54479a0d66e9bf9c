// The main window's button bar from the keyboard: Tab goes from button to
// button, Alt and the underlined letter opens a button's menu (and every
// item of every menu, the tray's too, has a letter of its own that chooses
// it), F10 puts the focus on the bar, F1 opens the help through the
// desktop's opener or names what is missing (the opener, or the web browser
// it did not find).
#include "support/ProgramLog.h"
#include "support/StandInOpener.h"
#include "support/WaitLimit.h"
#include "ui/DesktopFixture.h"

#include "ui/MainWindow.h"
#include "ui/MainCommands.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "platform/ShippedData.h"
#include "platform/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

class MainWindowKeyboard : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        start();
        connectMainCommands(p->commands, *main());
        // As after the station's first block: every button of the bar in use.
        for (ButtonState& b : p->buttons.fmb)
            b.Enabled = true;
        main()->refresh();
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    }
    Form1* main() const { return desktop->mainWindow(); }
    QPushButton* button(int i) const { return main()->findChild<QPushButton*>(QStringLiteral("fmb_%1").arg(i)); }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

TEST_F(MainWindowKeyboard, TabGoesFromButtonToButton)
{
    button(6)->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main(), Qt::Key_Tab);
        visited << focused();
    }
    EXPECT_EQ(visited, QStringList({"fmb_0", "fmb_1", "fmb_2", "fmb_3", "fmb_4", "fmb_5", "fmb_6"}));
    // A click leaves the focus where it was.
    button(0)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(button(6), Qt::LeftButton);
    main()->menu(QStringLiteral("mnuHelp"))->hide();
    EXPECT_EQ(focused(), "fmb_0");
}

TEST_F(MainWindowKeyboard, AltAndTheLetterOpensTheButtonsMenu)
{
    const struct {
        Qt::Key key;
        const char* menu;
    } cases[] = {{Qt::Key_X, "mnuExit"},    {Qt::Key_S, "mnuSetup"},   {Qt::Key_L, "mnuLogs"},
                 {Qt::Key_D, "mnuDisplay"}, {Qt::Key_R, "mnuReports"}, {Qt::Key_H, "mnuHelp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        QMenu* m = main()->menu(QString::fromLatin1(c.menu));
        // (The offscreen desktop does not give the activation back when a
        // pop-up closes.)
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
        sound.played.clear();
        QTest::keyClick(main(), c.key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, HungMs));
        EXPECT_EQ(sound.played.filter(QStringLiteral("click.WAV")).size(), 1);
        // Opened by a key: its first item in use is chosen, ready for the arrows.
        QAction* first = nullptr;
        for (QAction* a : m->actions())
            if (!first && a->isEnabled() && !a->isSeparator())
                first = a;
        ASSERT_TRUE(m->activeAction());
        EXPECT_EQ(m->activeAction(), first);
        m->hide();
    }
    // Alt+A is the Additional button: its window, no menu.
    QList<Form> shown;
    p->windows().onShow = [&](Form f) {
        shown << f;
        p->windows().hide(f);
    };
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    QTest::keyClick(main(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, HungMs));
    EXPECT_EQ(shown.first(), Form::OstrelAdditional);
}

TEST_F(MainWindowKeyboard, F10PutsTheFocusOnTheBar)
{
    QTest::keyClick(main(), Qt::Key_F10);
    EXPECT_EQ(focused(), "fmb_0");
    // Space on a focused button is its click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "fmb_1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([this] { return main()->menu(QStringLiteral("mnuSetup"))->isVisible(); }, HungMs));
    main()->menu(QStringLiteral("mnuSetup"))->hide();
}

// F1 wherever the focus is in the main window opens the help document
// through the desktop's handler, as Help > Ostrel Help does.
TEST_F(MainWindowKeyboard, F1FromAnywhereInTheWindowOpensTheHelp)
{
    const platform::ShippedDataOverride shipped(QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath());
    QStringList opened;
    for (const char* name : {"fmb_3", "Text2_0", "TxtTempMax", "Picture1"}) {
        SCOPED_TRACE(name);
        auto* w = main()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(w);
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_F1);
        opened << platform::helpDocument();
        EXPECT_EQ(launcher.opened, opened);
    }
    EXPECT_TRUE(platform::helpDocument().endsWith(QStringLiteral("/ostrel-help.html")));
    // The menu's item opens the same document.
    ASSERT_TRUE(runMainCommand(p->commands, "mnuFHelp"));
    EXPECT_EQ(launcher.opened.last(), platform::helpDocument());
}

// The desktop's launcher in place of the test's recording one, and the help
// document as shipped beside the program.
platform::Services withLauncher(platform::Launcher& launcher)
{
    platform::Services services = platform::services();
    services.launcher = &launcher;
    return services;
}

struct DesktopOpener {
    platform::ShippedDataOverride shipped{QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath()};
    platform::DesktopLauncher launcher;
    platform::ServicesOverride use{withLauncher(launcher)};
};

// F1 on a machine as the install step leaves it: the desktop's opener
// (xdg-open, here a stand-in on PATH that records its arguments) is handed
// the help document; with no opener on PATH the box names the opener, its
// package and the document.
TEST_F(MainWindowKeyboard, F1HandsTheHelpToTheDesktopsOpenerOrNamesWhatIsMissing)
{
    const DesktopOpener desktop;
    QTemporaryDir files;
    const QString record = files.filePath(QStringLiteral("opened.txt"));
    const QByteArray to = QFile::encodeName(record);
    const StandInOpener opener("printf '%s\\n' \"$@\" > '" + to + ".part'\nmv '" + to + ".part' '" + to + "'\n");
    ASSERT_TRUE(opener.valid());
    QTest::keyClick(main(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, HungMs));
    QFile got(record);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(got.readAll()), platform::helpDocument() + QLatin1Char('\n'));
    ASSERT_TRUE(openersSettled(desktop.launcher));  // it ended with status 0: nothing to tell
    EXPECT_TRUE(boxes.shown.isEmpty());

    // No opener on PATH (an empty folder only).
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QTest::keyClick(main(), Qt::Key_F1);
    ASSERT_EQ(boxes.shown.size(), 1);
    const QString text = boxes.shown[0].text;
    EXPECT_EQ(text, QStringLiteral("Ostrel can't find a program to show its help document (xdg-open, from the "
                                   "package xdg-utils)\r\n")
                        + platform::helpDocument());
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
}

// F1 where xdg-open finds no web browser (it ends with status 3): the box
// says that no web browser opened the help document and names it, and the
// program log has the same line.
TEST_F(MainWindowKeyboard, F1WithoutAWebBrowserSaysSoInABoxAndTheProgramLog)
{
    const DesktopOpener desktop;
    const StandInOpener opener("exit 3\n");
    ASSERT_TRUE(opener.valid());
    QTest::keyClick(main(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.isEmpty(); }, HungMs));
    ASSERT_TRUE(openersSettled(desktop.launcher));
    ASSERT_EQ(boxes.shown.size(), 1);
    const QString headline = QStringLiteral("No web browser opened Ostrel's help document (xdg-open ended with status 3)");
    EXPECT_EQ(boxes.shown[0].text, headline + QStringLiteral("\r\n") + platform::helpDocument());
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel"));
    const QStringList log = logLinesOf(read(QStringLiteral("osrprog.log")));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" (Computer time) ") + headline + QStringLiteral(": ")
                                    + platform::helpDocument()))
        << log.last().toStdString();
}

// F1 in a dialog opens the help document as F1 in the main window does,
// whichever control has the focus, in every dialog; where no program opens
// it, the same box says so.
TEST_F(MainWindowKeyboard, F1InEveryDialogOpensTheHelp)
{
    {
        const platform::ShippedDataOverride shipped(QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath());
        for (Form f : {Form::frmSetupUnits, Form::Form2, Form::frmAlarms, Form::Ostrellatlong, Form::OstrelFTPSetup,
                       Form::OstrelComment, Form::OstrelComment2, Form::OstrelEditDSR, Form::FrmMarquee,
                       Form::frmAbout}) {
            SCOPED_TRACE(formName(f));
            p->windows().show(f);
            QWidget* dialog = desktop->widget(f);
            ASSERT_TRUE(dialog && dialog->isVisible());
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, HungMs));
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            launcher.opened.clear();
            QTest::keyClick(focus, Qt::Key_F1);
            EXPECT_EQ(launcher.opened, QStringList{platform::helpDocument()});
            p->windows().hide(f);
        }
    }
    // No opener on PATH: the box of the main window's F1.
    const DesktopOpener desktopOpener;
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    qputenv("PATH", empty.path().toLocal8Bit());
    p->windows().show(Form::frmSetupUnits);
    QWidget* units = desktop->widget(Form::frmSetupUnits);
    ASSERT_TRUE(units);
    units->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([units] { return QApplication::activeWindow() == units; }, HungMs));
    boxes.shown.clear();
    QTest::keyClick(units->focusWidget() ? units->focusWidget() : units, Qt::Key_F1);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Ostrel can't find a program to show its help document (xdg-open, "
                                                  "from the package xdg-utils)\r\n")
                                       + platform::helpDocument());
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
}

// Each item of a menu has its own underlined letter, the Settings menu's
// every item one: Alt and the button's letter, then the item's, reach it.
TEST_F(MainWindowKeyboard, EveryMenusMnemonicsAreItsOwnAndEachSettingsItemHasOne)
{
    for (const char* name : {"mnuExit", "mnuSetup", "mnuLogs", "mnuDisplay", "mnuReports", "mnuHelp"}) {
        SCOPED_TRACE(name);
        QMenu* m = main()->menu(QString::fromLatin1(name));
        ASSERT_TRUE(m);
        QHash<QChar, QString> taken;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (key.isEmpty()) {
                EXPECT_NE(std::string(name), "mnuSetup") << "no mnemonic: " << a->text().toStdString();
                continue;
            }
            const QChar letter = key.toString().back().toUpper();
            EXPECT_FALSE(taken.contains(letter)) << a->text().toStdString() << " and " << taken.value(letter).toStdString();
            taken.insert(letter, a->text());
        }
    }
    // Settings > Location by its letter.
    QList<Form> shown;
    p->windows().onShow = [&](Form f) {
        shown << f;
        p->windows().hide(f);
    };
    QMenu* settings = main()->menu(QStringLiteral("mnuSetup"));
    for (QAction* a : settings->actions())
        a->setEnabled(true);
    QTest::keyClick(main(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([settings] { return settings->isVisible(); }, HungMs));
    QTest::keyClick(settings, Qt::Key_L);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, HungMs));
    EXPECT_EQ(shown.first(), Form::Ostrellatlong);
}

// The menus without their commands: an item chosen is only noted.
using MenuLetters = DesktopTest;

// Every item of every menu of the main window and of the tray's menu has an
// underlined letter of its own within its menu, and that letter pressed in
// the open menu chooses the item.
TEST_F(MenuLetters, EveryItemOfEveryMenuHasALetterOfItsOwnThatChoosesIt)
{
    start();
    Form1* main = desktop->mainWindow();
    ASSERT_TRUE(main);
    QStringList chosen;
    QObject::connect(main, &Form1::commandTriggered, main, [&](const QString& name) { chosen << name; });
    const char* const names[] = {"mnuExit",    "mnuSetup",   "mnuLogs", "mnuDisplay",
                                 "mnuReports", "mnuHideNow", "mnuHelp"};
    QSet<QMenu*> listed;
    for (const char* name : names)
        listed << main->menu(QString::fromLatin1(name));
    for (QMenu* m : main->findChildren<QMenu*>())
        EXPECT_TRUE(listed.contains(m)) << "a menu not looked at: " << m->objectName().toStdString();
    ASSERT_TRUE(p->desktop.TrayIcon);
    EXPECT_EQ(p->desktop.TrayIcon->TrayMenu(), main->menu(QStringLiteral("mnuHideNow")));

    int items = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QMenu* m = main->menu(QString::fromLatin1(name));
        ASSERT_TRUE(m);
        QHash<QChar, QString> taken;
        QList<std::pair<QAction*, QChar>> lettered;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            ++items;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(key.isEmpty()) << "no letter: " << a->text().toStdString();
            if (key.isEmpty())
                continue;
            const QChar letter = key.toString().back().toUpper();
            EXPECT_FALSE(taken.contains(letter)) << a->text().toStdString() << " and " << taken.value(letter).toStdString();
            taken.insert(letter, a->text());
            lettered << std::pair{a, letter};
        }
        for (const auto& [a, letter] : lettered) {
            SCOPED_TRACE(a->text().toStdString());
            for (QAction* any : m->actions())
                any->setEnabled(true);
            m->popup(main->mapToGlobal(QPoint(20, 20)));
            ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, HungMs));
            chosen.clear();
            QTest::keyClick(m, Qt::Key(letter.unicode()));
            EXPECT_EQ(chosen, QStringList{a->objectName()});
            EXPECT_FALSE(m->isVisible());
            m->hide();
        }
    }
    EXPECT_EQ(items, 1 + 8 + 9 + 12 + 2 + 1 + 2);
}

}  // namespace

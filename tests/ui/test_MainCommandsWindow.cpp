// The real main window, offscreen: its buttons and menu items are clicked as
// a user would, and what they run, play and show is checked.
#include "support/ProgramFixture.h"

#include "platform/EventPump.h"
#include "platform/ShippedData.h"
#include "ui/DesktopWindows.h"
#include "ui/MainWindow.h"
#include "ui/FormRegistry.h"
#include "ui/MainCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// Sets every listed menu item and every fmb button enabled in the program's state. After
// refresh(), the window then offers all of them whatever the loaded settings had disabled. The
// list covers every item that kItems triggers.
void enableEverything(Program& p)
{
    MainMenus& m = p.menus;
    for (MenuItem* i : {&m.SetupComms, &m.SetupUnits, &m.mnuAlarms, &m.mnuInternet, &m.mnuLatLong,
                        &m.mnuEditComment, &m.mnuEditComment2, &m.mnuEditDSR, &m.mnuDisplayLog,
                        &m.mnuDisplayAlmanac, &m.mnuProgLog, &m.mnuClearProgLog, &m.mnulogFTP, &m.mnulogMail,
                        &m.mnuLogWU, &m.mnuLogHW, &m.mnuLogAPRS, &m.mnuHide, &m.mnusystray, &m.mnuCpop,
                        &m.mnuDisableGraphs, &m.mnuInGraphs, &m.mnuNoErrorPop, &m.mnuNoCCPop, &m.mnuNoFTPPop,
                        &m.mnuNoMailPop, &m.mnuResetGraphs, &m.mnuBIG, &m.mnuFTPdebug, &m.mnuAlMonth,
                        &m.mnuAutoReport, &m.mnuFHelp, &m.mnuAbout, &m.mnuRestore, &m.mnuExit1})
        i->Enabled = true;
    for (ButtonState& b : p.buttons.fmb)
        b.Enabled = true;
}

class MainWindowClicks : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
        window = std::make_unique<Form1>(p->mainWindow);
        connectMainCommands(p->commands, *window);
        // After each event the window is refreshed from the program's state, so check marks and
        // enabled states follow what a command changed.
        platform::setAfterEventHook([this] { window->refresh(); });
        enableEverything(*p);
        // The first refresh comes before show so that the window opens with everything enabled.
        window->refresh();
        window->show();
        sound.played.clear();
        // About and the large-text window are left open, as the user would leave them. Every other
        // window is hidden at once so the command's wait returns.
        p->windows().onShow = [this](Form f) {
            shown << f;
            if (f != Form::frmAbout && f != Form::OstrelBIG)
                p->windows().hide(f);
        };
    }
    void TearDown() override
    {
        // The hook captures this and uses window, so it is removed before the window is destroyed.
        platform::setAfterEventHook({});
        window.reset();
        ProgramTest::TearDown();
    }
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }
    // Returns nullptr when no action has that object name. Callers assert on it.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    std::unique_ptr<Form1> window;
    QList<Form> shown;
};

TEST_F(MainWindowClicks, ButtonsOpenTheirMenusWithOneClick)
{
    // Index 4 is the Additional button, which has no menu and opens its window directly.
    const char* const menus[] = {"mnuExit", "mnuSetup", "mnuLogs", "mnuDisplay", nullptr, "mnuReports", "mnuHelp"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("fmb_%1").arg(i));
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled());
        sound.played.clear();
        shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks(), 1);
        // Only the clicked button's menu may be open. The null entry is skipped.
        for (const char* other : menus) {
            if (other && other != menus[i]) {
                EXPECT_FALSE(window->menu(QString::fromLatin1(other))->isVisible()) << other;
            }
        }
        if (menus[i]) {
            QMenu* m = window->menu(QString::fromLatin1(menus[i]));
            EXPECT_TRUE(m->isVisible());
            // The menu is closed so the next button starts with no menu open.
            m->hide();
            EXPECT_TRUE(shown.isEmpty());
        } else {
            // Additional: no menu, straight to its window.
            EXPECT_EQ(shown, QList<Form>{Form::OstrelAdditional});
        }
    }
    // The tray's menu is never opened by a button.
    EXPECT_FALSE(window->trayMenu()->isVisible());
}

struct ItemCase {
    const char* name;
    int clicks;
    Form shows;  // Form::Count: no window
};

// Form::Count is not a real form, so it marks rows that open no window.
constexpr Form None = Form::Count;

// Row order matters: mnuDisableGraphs must come after mnuInGraphs, and mnuExit1 must be last.
const ItemCase kItems[] = {
    {"SetupComms", 1, Form::Form2},
    {"SetupUnits", 1, Form::frmSetupUnits},
    {"mnuAlarms", 1, Form::frmAlarms},
    {"mnuInternet", 1, Form::OstrelFTPSetup},
    {"mnuLatLong", 1, Form::Ostrellatlong},
    {"mnuEditComment", 1, Form::OstrelComment},
    {"mnuEditComment2", 1, Form::OstrelComment2},
    {"mnuEditDSR", 1, Form::OstrelEditDSR},
    {"mnuDisplayLog", 1, None},
    {"mnuDisplayAlmanac", 1, None},
    {"mnuProgLog", 1, None},
    {"mnuClearProgLog", 1, None},
    {"mnulogFTP", 1, None},
    {"mnulogMail", 1, None},
    {"mnuLogWU", 1, None},
    {"mnuLogHW", 1, None},
    {"mnuLogAPRS", 1, None},
    {"mnuHide", 1, None},
    {"mnusystray", 1, None},
    {"mnuCpop", 1, None},
    {"mnuInGraphs", 1, None},
    {"mnuDisableGraphs", 1, None},  // after the indoor switch, which it disables
    {"mnuNoErrorPop", 1, None},
    {"mnuNoCCPop", 1, None},
    {"mnuNoFTPPop", 1, None},
    {"mnuNoMailPop", 1, None},
    {"mnuResetGraphs", 1, None},  // asks first
    {"mnuBIG", 1, Form::OstrelBIG},
    {"mnuFTPdebug", 1, Form::frmFTPdebug},
    {"mnuAlMonth", 1, None},     // the file dialog, cancelled
    {"mnuAutoReport", 1, None},  // no almanac yet: a notice
    {"mnuRestore", 0, None},
    {"mnuFHelp", 1, None},
    {"mnuAbout", 1, Form::frmAbout},
    {"mnuExit1", 1, None},  // last: it ends the program
};

TEST_F(MainWindowClicks, EveryItemRunsItsCommand)
{
    // The table names every item of the window.
    QSet<QString> items;
    // Only named actions count. Unnamed actions, such as separators, are skipped.
    for (QAction* a : window->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            items.insert(a->objectName());
    QSet<QString> listed;
    for (const ItemCase& c : kItems)
        listed.insert(QString::fromLatin1(c.name));
    // An item added to the window but not to kItems, or the other way round, fails here.
    EXPECT_EQ(items, listed);

    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.name);
        QAction* a = action(c.name);
        ASSERT_TRUE(a);
        // Every row has a positive click count except mnuRestore, which is named separately, so
        // every item is expected enabled.
        EXPECT_EQ(a->isEnabled(), c.clicks > 0 || std::string(c.name) == "mnuRestore");
        sound.played.clear();
        shown.clear();
        // The count is taken before the trigger so that the one new box per asking command can be
        // checked.
        const int boxesBefore = int(boxes.shown.size());
        a->trigger();
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(shown, c.shows == None ? QList<Form>{} : QList<Form>{c.shows});
        const std::string name = c.name;
        // Neither the log nor the almanac file exists yet, so these items raise a notice whose
        // title ends with File Error.
        if (name == "mnuDisplayLog" || name == "mnuDisplayAlmanac") {
            EXPECT_TRUE(raised.last().title.endsWith(QStringLiteral("File Error")));
        }
        if (name == "mnuProgLog") {
            EXPECT_EQ(launcher.opened.last(), file(QStringLiteral("plogtemp.log")));
        }
        if (name == "mnuClearProgLog" || name == "mnuFHelp" || name == "mnuResetGraphs") {
            EXPECT_EQ(boxes.shown.size(), boxesBefore + 1);
        }
        if (name == "mnuAlMonth") {
            EXPECT_EQ(fileDialogs.requests.last().title, QStringLiteral("Select almanac file"));
        }
        if (name == "mnuAutoReport") {
            EXPECT_EQ(raised.last().text,
                      QStringLiteral("No almanac file has been created yet for this month"));
        }
        if (name == "mnuBIG") {
            // Either the widget or the program's recorded state may show the minimising.
            EXPECT_TRUE(window->isMinimized() || p->windows().mainState() == WindowState::Minimized);
        }
        // Only the last row, mnuExit1, ends the program. This is why it is placed last.
        EXPECT_EQ(process.endCount, name == "mnuExit1" ? 1 : 0);
    }
}

// A checkable menu item and the key in the [Main] section of the ini that it writes.
struct SwitchCase {
    const char* name;
    const char* key;
};

TEST_F(MainWindowClicks, CheckMarksAndKeysFollowTheSwitches)
{
    const SwitchCase cases[] = {
        {"mnuHide", "Hide"},           {"mnusystray", "MinSysTray"},   {"mnuCpop", "Cpop"},
        {"mnuNoErrorPop", "ErrorPop"}, {"mnuNoCCPop", "CCPop"},        {"mnuNoFTPPop", "NoFTPop"},
        {"mnuNoMailPop", "NoMailPop"}, {"mnulogFTP", "mlogftp"},       {"mnulogMail", "mlogmail"},
        {"mnuLogWU", "WUactive"},      {"mnuLogHW", "HWactive"},       {"mnuLogAPRS", "LogAPRS"},
        {"mnuDisableGraphs", "DrwGrafs"}, {"mnuInGraphs", "InGraphs"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = action(c.name);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isCheckable());
        // Two rounds flip the switch and then flip it back, so both the True and the False writes
        // are checked.
        for (int round = 0; round < 2; ++round) {
            const bool before = a->isChecked();
            enableEverything(*p);  // the graph switch disables the indoor one
            // refresh() passes the re-enabled state to the actions before the trigger.
            window->refresh();
            a->trigger();
            EXPECT_EQ(a->isChecked(), !before);
            // An item unchecked before the trigger writes True, and a checked one writes False.
            EXPECT_EQ(ini(QStringLiteral("Main"), QString::fromLatin1(c.key)),
                      before ? QStringLiteral("False") : QStringLiteral("True"));
        }
    }
}

TEST_F(MainWindowClicks, F1OnAnItemWithAHelpContextOpensTheHelp)
{
    // The build tree holds the built help document, so helpDocument() resolves to a real file.
    const platform::ShippedDataOverride shipped(QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath());
    QMenu* m = window->menu(QStringLiteral("mnuSetup"));
    m->popup(QPoint(10, 10));
    ASSERT_TRUE(m->isVisible());
    // F1 applies to the active item, here SetupUnits.
    m->setActiveAction(action("SetupUnits"));
    sound.played.clear();
    QTest::keyClick(m, Qt::Key_F1);
    EXPECT_EQ(launcher.opened, QStringList{platform::helpDocument()});
    EXPECT_TRUE(platform::helpDocument().endsWith(QStringLiteral("/ostrel-help.html")));
    EXPECT_TRUE(shown.isEmpty());  // the item itself did not run
    // No sound is played, not even the click that the mnuFHelp command itself plays.
    EXPECT_EQ(sound.played.size(), 0);
    EXPECT_FALSE(m->isVisible());
}

TEST_F(MainWindowClicks, LabelClicksMoveTheFocusToThePicture)
{
    auto* picture = window->findChild<QLabel*>(QStringLiteral("Picture1"));
    auto* box = window->findChild<QWidget*>(QStringLiteral("Text2_0"));
    ASSERT_TRUE(picture && box);
    for (const char* label : {"Label2", "lblRainT", "lblRainY"}) {
        SCOPED_TRACE(label);
        auto* l = window->findChild<QLabel*>(QString::fromLatin1(label));
        ASSERT_TRUE(l);
        // The focus starts on Text2_0 so that any move to the picture can be seen.
        box->setFocus();
        // With no graphs shown, a label click leaves the focus where it was.
        p->graphing.graph.activity.GraphsDisplayed = false;
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(window->focusWidget(), box);
        p->graphing.graph.activity.GraphsDisplayed = true;
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(window->focusWidget(), picture);
    }
    // Label clicks play no sound in either case.
    EXPECT_EQ(sound.played.size(), 0);
}

TEST(MainWindowAvailability, ItemsOfWindowsTheDesktopCannotMakeStayDisabled)
{
    // The desktop forms are registered before hasWindow is asked about them.
    registerDesktopForms();
    auto desktopOwned = std::make_unique<DesktopWindows>();
    DesktopWindows* desktop = desktopOwned.get();
    // Program takes ownership of the desktop. The raw pointer stays in use for attach, load and
    // the main window.
    Program p(std::move(desktopOwned));
    desktop->attach(p.ui, p.mainWindow);
    desktop->load(Form::Form1);
    Form1* window = desktop->mainWindow();
    ASSERT_TRUE(window);
    connectMainCommands(p.commands, *window);
    enableEverything(p);
    window->refresh();

    const std::pair<const char*, Form> windowed[] = {
        {"SetupComms", Form::Form2},         {"SetupUnits", Form::frmSetupUnits},
        {"mnuAlarms", Form::frmAlarms},      {"mnuInternet", Form::OstrelFTPSetup},
        {"mnuLatLong", Form::Ostrellatlong}, {"mnuEditComment", Form::OstrelComment},
        {"mnuEditComment2", Form::OstrelComment2}, {"mnuEditDSR", Form::OstrelEditDSR},
        {"mnuBIG", Form::OstrelBIG},         {"mnuFTPdebug", Form::frmFTPdebug},
        {"mnuAbout", Form::frmAbout},
    };
    // The Comms/Files dialog exists, so its item is checked as enabled outright.
    EXPECT_TRUE(DesktopWindows::hasWindow(Form::Form2));
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("SetupComms"))->isEnabled());
    for (const auto& [name, form] : windowed) {
        SCOPED_TRACE(name);
        QAction* a = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a);
        // An item that opens a window is enabled exactly when the desktop can make that window.
        EXPECT_EQ(a->isEnabled(), DesktopWindows::hasWindow(form));
        if (!DesktopWindows::hasWindow(form)) {
            // Nothing waits for a window that cannot show.
            EXPECT_FALSE(runMainCommand(p.commands, name));
            EXPECT_FALSE(p.windows().isVisible(form));
            EXPECT_TRUE(p.windows().mainEnabled());
        }
    }
    // fmb_4 is the Additional button, and it follows whether its window can be made.
    EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("fmb_4"))->isEnabled(),
              DesktopWindows::hasWindow(Form::OstrelAdditional));
    // Items of commands without a window follow the program's state only.
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mnuCpop"))->isEnabled());
    // mnuAlMonth opens only a file dialog and no form, so it stays enabled.
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mnuAlMonth"))->isEnabled());
}

}  // namespace

// Every dialog from the keyboard and for a screen reader (offscreen): Tab
// walks through every input control and the focus leaves each one, the first
// focus lands on a field (never on a scroll area), a set of options is
// entered on its checked option, every control the focus reaches has a name
// without padding or dot leaders, every control of the accessible tree has a
// name (the up/down pickers too), a value set with up/down arrows takes
// the arrow keys in its box and tells a screen reader its number and range,
// and a set of options whose change is confirmed keeps the focus on the
// option checked after a Cancel (the last focus a screen reader is told of
// too, on a desktop with its accessibility bus), Tab and Shift+Tab leaving
// it as before.
#include "ui/DesktopFixture.h"
#include "support/WaitLimit.h"
#include "support/XDesktop.h"

#include "platform/AccessibleEvents.h"
#include "platform/AccessibleNames.h"
#include "platform/Lamp.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/UpDownPicker.h"
#include "setup/UnitsRules.h"
#include "ui/GustGauge.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QPointer>
#include <QTextEdit>

#include <deque>

namespace {

// The focus events a screen reader is told of, while this lives (Qt tells
// them while one listens: see DialogKeyboardForAReader).
class FocusEventsTold {
public:
    FocusEventsTold()
    {
        told().clear();
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~FocusEventsTold() { QAccessible::installUpdateHandler(previous_); }
    FocusEventsTold(const FocusEventsTold&) = delete;
    FocusEventsTold& operator=(const FocusEventsTold&) = delete;
    // The name of the object the last focus event named.
    static QString lastName()
    {
        if (told().isEmpty() || !told().last())
            return {};
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(told().last());
        return a ? a->text(QAccessible::Name) : QString();
    }
    // The names of all, in order, for a failure's message.
    static std::string names()
    {
        QStringList n;
        for (const QPointer<QObject>& o : told()) {
            QAccessibleInterface* a = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
            n << (a ? a->text(QAccessible::Name) : QStringLiteral("(gone)"));
        }
        return n.join(QStringLiteral(" | ")).toStdString();
    }
    static QList<QPointer<QObject>>& told()
    {
        static QList<QPointer<QObject>> objects;
        return objects;
    }

private:
    static void record(QAccessibleEvent* e)
    {
        if (e->type() == QAccessible::Focus)
            told() << e->object();
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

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

// What a screen reader presents as a control.
bool isControlRole(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::ProgressBar:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

// The controls of the accessible tree below a, shown and without a name:
// "objectName (role)".
void unnamedControls(QAccessibleInterface* a, QStringList& out)
{
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* c = a->child(i);
        if (!c || c->state().invisible)
            continue;
        if ((isControlRole(c->role()) || c->state().focusable) && c->text(QAccessible::Name).trimmed().isEmpty())
            out << (c->object() ? c->object()->objectName() + QLatin1Char(' ') + QString::fromLatin1(c->object()->metaObject()->className()) : QString())
                       + QStringLiteral(" (role %1) in ").arg(int(c->role())) + (a->object() ? a->object()->objectName() + QLatin1Char('/') + (a->object()->parent() ? a->object()->parent()->objectName() : QString()) : QString());
        unnamedControls(c, out);
    }
}

// A control a user enters something with or acts on.
bool isInputControl(QWidget* w)
{
    if (!w->isVisibleTo(w->window()) || !w->isEnabled())
        return false;
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<UpDownPicker*>(w->parentWidget()))
        return false;  // a scroll bar, a picker's arrows: the mouse's (a picker's box stands for it)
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
    // The Units dialog open with the changeover at 9:00am, the focus on its
    // option; the box that asks about a change takes the keyboard while it
    // is up, as a box does (the desktop activates the dialog again once it
    // has closed).
    struct ChangeoverOptions {
        QWidget* dialog = nullptr;
        QRadioButton* nineam = nullptr;
        QRadioButton* midnight = nullptr;
    };
    ChangeoverOptions openChangeoverOptions()
    {
        start("[Main]\r\nHasRun=True\r\ntnineam=True\r\ntmidnight=False\r\n");
        p->stationLink.link.fullystarted = true;
        ChangeoverOptions o;
        o.dialog = open(Form::frmSetupUnits);
        if (!o.dialog)
            return {};
        o.nineam = o.dialog->findChild<QRadioButton*>(QStringLiteral("optNineam"));
        o.midnight = o.dialog->findChild<QRadioButton*>(QStringLiteral("optMidnight"));
        if (!o.nineam || !o.midnight || !o.nineam->isChecked())
            return {};
        o.nineam->setFocus(Qt::TabFocusReason);
        boxes.onShow = [](const ShownBox&) {
            QWidget box;
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        };
        return o;
    }
};

TEST_F(DialogKeyboard, TabReachesAndLeavesEveryControlAndEachHasAName)
{
    // Options chosen other than the first of their sets.
    start("[Main]\r\nHasRun=True\r\nLatitude=51.5\r\nLongitude=-0.12\r\nfcom1=False\r\nfcom3=True\r\n"
          "fWindms=False\r\nfWindkph=True\r\nfBarmb=False\r\nfBarinhg=True\r\nfTempC=False\r\nfTempF=True\r\n"
          "fRainmm=False\r\nfRainin=True\r\ntnineam=True\r\ntmidnight=False\r\nalRoll=1445\r\n"
          "[FTP]\r\nFTPen=True\r\nEMailEn=True\r\nWUactive=True\r\nnumofentries=1\r\nMailList(0)=18:00\r\n");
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
        // A set of options is entered on its checked option (on its first
        // while none is), the dialog's first focus too.
        if (auto* option = qobject_cast<QRadioButton*>(first)) {
            EXPECT_TRUE(option->isChecked()) << "first focus on " << first->objectName().toStdString();
        }
        int optionSets = 0;
        for (QButtonGroup* group : dialog->findChildren<QButtonGroup*>()) {
            QList<QAbstractButton*> options;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* b : group->buttons()) {
                if (!isInputControl(b))
                    continue;
                options << b;
                if (b->isChecked())
                    chosen = b;
            }
            if (options.size() < 2)
                continue;
            ++optionSets;
            if (!chosen)
                chosen = options.front();
            for (QAbstractButton* b : options) {
                EXPECT_EQ(reached.contains(b), b == chosen) << "entered on " << b->objectName().toStdString()
                                                           << ", chosen " << chosen->objectName().toStdString();
            }
        }
        if (c.form == Form::Form2 || c.form == Form::frmSetupUnits) {
            EXPECT_GE(optionSets, 1);
        }

        // Every control a screen reader finds has a name.
        QStringList unnamed;
        unnamedControls(QAccessible::queryAccessibleInterface(dialog), unnamed);
        EXPECT_TRUE(unnamed.isEmpty()) << "no name: " << unnamed.join(QStringLiteral(", ")).toStdString();
        // A picker is found as a spin box called as its box, telling the box's text.
        for (UpDownPicker* picker : dialog->findChildren<UpDownPicker*>()) {
            SCOPED_TRACE(picker->objectName().toStdString());
            ASSERT_TRUE(picker->box());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(picker);
            ASSERT_TRUE(a && a->parent());
            EXPECT_GE(a->parent()->indexOfChild(a), 0);
            EXPECT_EQ(a->role(), QAccessible::SpinBox);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
            EXPECT_EQ(a->text(QAccessible::Name), accessibleName(picker->box()));
            EXPECT_EQ(a->text(QAccessible::Value), picker->box()->text());
        }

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
            // A screen reader steps its picker by the picker's actions.
            UpDownPicker* picker = nullptr;
            for (UpDownPicker* q : dialog->findChildren<UpDownPicker*>())
                if (q->box() == box)
                    picker = q;
            ASSERT_TRUE(picker);
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(picker)->actionInterface();
            ASSERT_TRUE(actions);
            actions->doAction(QAccessibleActionInterface::increaseAction());
            QApplication::processEvents();
            EXPECT_EQ(box->text(), raised);
            actions->doAction(QAccessibleActionInterface::decreaseAction());
            QApplication::processEvents();
            EXPECT_EQ(box->text(), before);
        }
        p->windows().hide(c.form);
        QApplication::processEvents();
    }
}

// The issue of a keyboard user: Space on the first focus confirms the unit
// chosen, also after the units changed while the dialog was closed.
TEST_F(DialogKeyboard, TheUnitsDialogOpensOnTheChosenUnitEachTime)
{
    start("[Main]\r\nHasRun=True\r\nfWindms=False\r\nfWindkph=True\r\n");
    QWidget* dialog = open(Form::frmSetupUnits);
    ASSERT_TRUE(dialog);
    QWidget* first = dialog->focusWidget();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName().toStdString(), "optWindkph");
    QTest::keyClick(first, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(p->settings.units.wind, WindUnit::kph);
    p->windows().hide(Form::frmSetupUnits);
    QApplication::processEvents();

    p->settings.units.wind = WindUnit::mph;
    dialog = open(Form::frmSetupUnits);
    ASSERT_TRUE(dialog->focusWidget());
    EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), "optWindmph");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(p->settings.units.wind, WindUnit::mph);
}

// Arrowing to the other daily-records option asks first; a Cancel (or the
// box's Escape, the same answer) keeps the option checked and the focus goes
// back to it, so a Space then keeps it; an OK moves both.
TEST_F(DialogKeyboard, AConfirmedOptionGroupKeepsTheFocusOnTheCheckedOptionAfterACancel)
{
    const ChangeoverOptions options = openChangeoverOptions();
    QWidget* dialog = options.dialog;
    QRadioButton *nineam = options.nineam, *midnight = options.midnight;
    ASSERT_TRUE(dialog) << "the dialog or its options";
    const auto backToTheDialog = [dialog] {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    };
    boxes.shown.clear();
    boxes.answers = {platform::MsgResult::Cancel};
    QTest::keyClick(nineam, Qt::Key_Down);
    backToTheDialog();
    ASSERT_EQ(boxes.shown.size(), 1) << "the change was not asked about";
    EXPECT_TRUE(nineam->isChecked());
    EXPECT_FALSE(midnight->isChecked());
    ASSERT_TRUE(dialog->focusWidget());
    EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), "optNineam");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(p->settings.changeover.tnineam);
    EXPECT_EQ(boxes.shown.size(), 1);

    // Confirmed: the option and the focus move together.
    boxes.answers = {platform::MsgResult::OK};
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
    backToTheDialog();
    EXPECT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(midnight->isChecked());
    EXPECT_TRUE(p->settings.changeover.tmidnight);
    ASSERT_TRUE(dialog->focusWidget());
    EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), "optMidnight");
}

// The program's own message boxes, each answered as a user does: once the
// box is the active window, its key (Escape for Cancel, Enter for OK) is
// pressed in it, and the desktop gives the keyboard back to the window the
// box belongs to as the box closes (before the program goes on from the
// answer). Counts the boxes shown.
class BoxesAnsweredByKeys final : public platform::MessageBoxes {
public:
    std::deque<platform::MsgResult> answers;
    int shown = 0;

    platform::MsgResult show(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                             const QString& title) override
    {
        ++shown;
        const platform::MsgResult answer = answers.empty() ? platform::MsgResult::OK : answers.front();
        if (!answers.empty())
            answers.pop_front();
        answerOnceActive(answer == platform::MsgResult::Cancel ? Qt::Key_Escape : Qt::Key_Return);
        return real_.show(text, buttons, icon, title);
    }

private:
    static void answerOnceActive(Qt::Key key)
    {
        QTimer::singleShot(5, qApp, [key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box) {
                answerOnceActive(key);
                return;
            }
            QWidget* owner = box->parentWidget();
            QTest::keyClick(box, key);
            if (owner) {
                owner->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
            }
        });
    }
    platform::QtMessageBoxes real_;
};

// The same for a screen reader, on a desktop with its accessibility bus
// (the test runs itself again there, on the xcb platform, unless it runs
// there already): after an arrow key's change of either group that asks
// or guards, up or down, cancelled or refused, the last focus event it is
// told of names the option that has the focus, the one checked, never the
// one the arrow moved to; after an OK, the option moved to. (A cancelled
// change of the daily records goes back to the mode last loaded, which a
// change confirmed in the open dialog does not alter.)
using DialogKeyboardForAReader = DialogKeyboard;

TEST_F(DialogKeyboardForAReader, AfterACancelTheLastFocusToldIsTheCheckedOption)
{
    if (XDesktop::runsElsewhere(XDesktop::Listener::ScreenReader))
        return;
    using platform::MsgResult;
    struct Step {
        Qt::Key arrow;
        bool asked;         // a box asks about the change, or tells of its refusal
        MsgResult answer;   // its answer
        const char* after;  // the option checked, focused and told last
    };
    struct Case {
        const char* ini;
        const char* from;
        bool archivedToday;  // the almanac rolled over within the day: the first day is refused
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"tnineam=True\r\ntmidnight=False\r\n", "optNineam", false,
         {{Qt::Key_Down, true, MsgResult::Cancel, "optNineam"},
          {Qt::Key_Down, true, MsgResult::OK, "optMidnight"},
          {Qt::Key_Up, true, MsgResult::Cancel, "optNineam"},
          {Qt::Key_Down, true, MsgResult::Cancel, "optNineam"}}},
        {"tnineam=False\r\ntmidnight=True\r\n", "optMidnight", false,
         {{Qt::Key_Up, true, MsgResult::Cancel, "optMidnight"},
          {Qt::Key_Up, true, MsgResult::OK, "optNineam"},
          {Qt::Key_Down, true, MsgResult::Cancel, "optMidnight"},
          {Qt::Key_Up, true, MsgResult::Cancel, "optMidnight"}}},
        {"tnineam=True\r\ntmidnight=False\r\nalRoll=1445\r\n", "OptLast", true,
         {{Qt::Key_Up, true, MsgResult::OK, "OptLast"}, {Qt::Key_Up, true, MsgResult::OK, "OptLast"}}},
        {"tnineam=True\r\ntmidnight=False\r\nalRoll=1445\r\n", "OptLast", false,
         {{Qt::Key_Up, false, MsgResult::OK, "OptFirst"}}},
    };
    // Qt tells the accessibility events once it has found the bus.
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, HungMs)) << "no accessibility bus";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.archivedToday ? ", archived today" : ""));
        TearDown();
        SetUp();
        start(QByteArray("[Main]\r\nHasRun=True\r\n") + c.ini);
        p->stationLink.link.fullystarted = true;
        if (c.archivedToday) {
            const QString archive = almanacArchivePath(p->stationLink.clock.dtvar);
            QFile f(archive);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.setFileTime(clock.time.addSecs(-600), QFileDevice::FileModificationTime));
        }
        p->windows().setMainEnabled(false);  // as the Units command leaves it while the dialog is up
        QWidget* dialog = open(Form::frmSetupUnits);
        ASSERT_TRUE(dialog);
        const auto option = [dialog](const char* name) {
            return dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
        };
        ASSERT_TRUE(option(c.from) && option(c.from)->isChecked());
        option(c.from)->setFocus(Qt::TabFocusReason);
        // The program's boxes, answered from the keyboard.
        BoxesAnsweredByKeys answering;
        platform::Services real = platform::services();
        real.boxes = &answering;
        const platform::ServicesOverride withRealBoxes(real);
        const FocusEventsTold reader;
        const char* from = c.from;
        for (const Step& s : c.steps) {
            QRadioButton* after = option(s.after);
            ASSERT_TRUE(after);
            SCOPED_TRACE(std::string(s.arrow == Qt::Key_Up ? "Up" : "Down") + " to " + s.after);
            // The arrow goes to the option that has the keyboard's focus.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == dialog && QApplication::focusWidget() == option(from); },
                HungMs));
            from = s.after;
            FocusEventsTold::told().clear();
            answering.shown = 0;
            answering.answers = {s.answer};
            QTest::keyClick(dialog->focusWidget(), s.arrow);
            // The box has closed; the desktop activates the dialog again.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, HungMs));
            // Until the focus the dialog got back has been told.
            (void)QTest::qWaitFor(
                [dialog] {
                    return !FocusEventsTold::told().isEmpty() && FocusEventsTold::told().last() == dialog->focusWidget();
                },
                HungMs);
            QApplication::processEvents();
            EXPECT_EQ(answering.shown, s.asked ? 1 : 0);
            EXPECT_TRUE(after->isChecked());
            EXPECT_EQ(dialog->focusWidget(), after);
            ASSERT_FALSE(FocusEventsTold::told().isEmpty());
            EXPECT_EQ(FocusEventsTold::told().last(), after) << "told: " << FocusEventsTold::names();
            EXPECT_EQ(FocusEventsTold::lastName(), QAccessible::queryAccessibleInterface(after)->text(QAccessible::Name));
        }
    }
}

// After a cancelled change the set of options is still one stop of the tab
// chain: Tab goes on from the option checked to the next control and
// Shift+Tab to the one before, also once the dialog was closed and opened
// again; the arrows still ask.
TEST_F(DialogKeyboard, TabLeavesAConfirmedOptionGroupAfterACancel)
{
    struct Case {
        const char* ini;
        const char* checked;
        Qt::Key arrow;
        const char* next;
        const char* previous;
    };
    const Case cases[] = {
        {"tnineam=True\r\ntmidnight=False\r\n", "optNineam", Qt::Key_Down, "optonehour", "chkNewWC"},
        {"tnineam=False\r\ntmidnight=True\r\n", "optMidnight", Qt::Key_Up, "Command1", "chkNewWC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        TearDown();
        SetUp();
        start(QByteArray("[Main]\r\nHasRun=True\r\n") + c.ini);
        p->stationLink.link.fullystarted = true;
        QWidget* dialog = open(Form::frmSetupUnits);
        ASSERT_TRUE(dialog);
        auto* checked = dialog->findChild<QRadioButton*>(QString::fromLatin1(c.checked));
        ASSERT_TRUE(checked && checked->isChecked());
        const auto focusName = [dialog] {
            return dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : std::string();
        };
        // Another window takes the keyboard, as the box does while it is up.
        const auto anotherWindowActive = [] {
            QWidget other;
            other.show();
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        };
        boxes.onShow = [&](const ShownBox&) { anotherWindowActive(); };
        const auto arrowAndCancel = [&] {
            boxes.shown.clear();
            boxes.answers = {platform::MsgResult::Cancel};
            QTest::keyClick(dialog->focusWidget(), c.arrow);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(boxes.shown.size(), 1) << "the change was not asked about";
            EXPECT_TRUE(checked->isChecked());
            EXPECT_EQ(focusName(), c.checked);
        };
        // Walks from the checked option: Tab, Shift+Tab back to it, Shift+Tab.
        const auto walk = [&] {
            ASSERT_EQ(focusName(), c.checked);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(focusName(), c.next);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focusName(), c.checked);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focusName(), c.previous);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(focusName(), c.checked);
        };

        checked->setFocus(Qt::TabFocusReason);
        arrowAndCancel();
        walk();
        // Twice in a row, and the arrow still asks.
        arrowAndCancel();
        arrowAndCancel();
        walk();

        // Closed (from the control before) and opened again: Tab from there
        // enters on the checked option and goes on.
        arrowAndCancel();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), c.previous);
        p->windows().hide(Form::frmSetupUnits);
        QApplication::processEvents();
        ASSERT_EQ(open(Form::frmSetupUnits), dialog);
        // (The offscreen desktop gives a window shown again the keyboard
        // only once another had it.)
        anotherWindowActive();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_EQ(focusName(), c.previous);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        walk();
        arrowAndCancel();
    }
}

// The value change events a screen reader is told of, with their values.
struct ValueEvents {
    ValueEvents()
    {
        platform::setValueChangeWatcher([this](QObject* o, const QVariant& v) { told.append({o, v}); });
    }
    ~ValueEvents() { platform::setValueChangeWatcher({}); }
    QList<std::pair<QObject*, QVariant>> told;
};

// The number a box shows first ("37.9 \u00B0C" gives 37.9, "05" 5).
double shownNumber(const QLineEdit* box)
{
    return box->text().trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
}

// A screen reader reads each picker's value, minimum and maximum as numbers
// in the unit its box shows, sees them follow a step and is told the new
// value with the change.
TEST_F(DialogKeyboard, EachPickerTellsItsValueAndRangeAndFollowsAStep)
{
    start("[Main]\r\nHasRun=True\r\n[FTP]\r\nWUmins=10\r\n");
    ValueEvents events;
    int pickers = 0;
    for (Form form : {Form::Form2, Form::frmAlarms, Form::OstrelFTPSetup}) {
        SCOPED_TRACE(formName(form));
        QWidget* dialog = open(form);
        ASSERT_TRUE(dialog);
        for (UpDownPicker* picker : dialog->findChildren<UpDownPicker*>()) {
            SCOPED_TRACE(picker->objectName().toStdString());
            ++pickers;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(picker);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->role(), QAccessible::SpinBox);
            QAccessibleValueInterface* value = a->valueInterface();
            ASSERT_TRUE(value) << "no value interface";
            const double unit = picker->valueShown(1);
            EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), picker->lowest() * unit);
            EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), picker->highest() * unit);
            EXPECT_LT(value->minimumValue().toDouble(), value->maximumValue().toDouble());
            const double shown = value->currentValue().toDouble();
            EXPECT_DOUBLE_EQ(shown, shownNumber(picker->box())) << picker->box()->text().toStdString();
            EXPECT_EQ(a->text(QAccessible::Value), picker->box()->text());

            // A step, as the screen reader's increase (or, at the top, decrease) does it.
            const bool atTop = picker->position() == picker->highest();
            events.told.clear();
            a->actionInterface()->doAction(atTop ? QAccessibleActionInterface::decreaseAction()
                                                 : QAccessibleActionInterface::increaseAction());
            const double stepped = value->currentValue().toDouble();
            EXPECT_TRUE(atTop ? stepped < shown : stepped > shown) << shown << " to " << stepped;
            EXPECT_DOUBLE_EQ(stepped, shownNumber(picker->box())) << picker->box()->text().toStdString();
            ASSERT_FALSE(events.told.isEmpty()) << "no value change told";
            EXPECT_EQ(events.told.last().first, picker);
            EXPECT_DOUBLE_EQ(events.told.last().second.toDouble(), stepped);
        }
        p->windows().hide(form);
        QApplication::processEvents();
    }
    EXPECT_EQ(pickers, 1 + 13 + 6);
}

// Page Up and Page Down in a picker's box move it ten steps, as in a spin
// box, each move told to a screen reader with its value.
TEST_F(DialogKeyboard, PageUpAndPageDownMoveAPickerTenSteps)
{
    start("[Main]\r\nHasRun=True\r\n[FTP]\r\nUploadCount=3\r\n");
    ValueEvents events;
    const std::pair<Form, const char*> boxes[] = {
        {Form::frmAlarms, "TxtAOuTempHi"}, {Form::frmAlarms, "TxtABarLo"}, {Form::OstrelFTPSetup, "txtUploads"}};
    for (const auto& [form, name] : boxes) {
        SCOPED_TRACE(name);
        QWidget* dialog = open(form);
        ASSERT_TRUE(dialog);
        auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(box);
        UpDownPicker* picker = nullptr;
        for (UpDownPicker* q : dialog->findChildren<UpDownPicker*>())
            if (q->box() == box)
                picker = q;
        ASSERT_TRUE(picker);
        ASSERT_LE(picker->position() + 10, picker->highest());
        box->setFocus(Qt::TabFocusReason);
        const double before = shownNumber(box);
        const double tenSteps = 10 * picker->valueShown(1);
        events.told.clear();
        QTest::keyClick(box, Qt::Key_PageUp);
        EXPECT_NEAR(shownNumber(box), before + tenSteps, 1e-9) << box->text().toStdString();
        ASSERT_EQ(events.told.size(), 1);
        EXPECT_EQ(events.told[0].first, picker);
        EXPECT_NEAR(events.told[0].second.toDouble(), before + tenSteps, 1e-9);
        QTest::keyClick(box, Qt::Key_PageDown);
        EXPECT_NEAR(shownNumber(box), before, 1e-9) << box->text().toStdString();
        ASSERT_EQ(events.told.size(), 2);
        EXPECT_NEAR(events.told[1].second.toDouble(), before, 1e-9);
        p->windows().hide(form);
        QApplication::processEvents();
    }
    EXPECT_EQ(p->settings.internet.ftp.UploadCount, QStringLiteral("3"));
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

// The gust gauge reads as a progress bar in the speed shown, and follows a
// new reading.
TEST_F(DialogKeyboard, TheGustGaugeReadsAsAProgressBarInTheSpeedShown)
{
    start();
    auto* gauge = desktop->mainWindow()->findChild<GustGauge*>(QStringLiteral("Gauge1"));
    ASSERT_TRUE(gauge);
    MainWindowLive& live = p->stationLink.live;
    live.Gauge1Max = 21.6;
    live.Gauge1Value = 14.4;
    p->stationLink.events.tell();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(gauge);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Gust / last hour"));
    EXPECT_TRUE(a->state().readOnly);
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 14.4);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 21.6);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("14.4"));

    // The next reading, told with its value.
    ValueEvents events;
    live.Gauge1Value = 9.5;
    p->stationLink.events.tell();
    ASSERT_EQ(events.told.size(), 1);
    EXPECT_EQ(events.told[0].first, gauge);
    EXPECT_DOUBLE_EQ(events.told[0].second.toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 21.6);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("9.5"));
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

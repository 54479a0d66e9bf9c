/*
 * Records what each form's window displays and reports only the differences from the previous
 * look. changes() goes through every form in enum order, reports shown and hidden switches, and
 * collects each visible window's named widgets and actions with their State into a Seen. compare
 * takes a fast path when the same objects come back with the same names. Otherwise it re-keys by
 * name and diffs by key, so a recreated window reports only what differs. The stored raw object
 * pointers are compared, so reset clears them when a new program's windows replace the old ones.
 */
#include "app/identity/WindowCapture.h"

#include "platform/Lamp.h"
#include "platform/WindowSystem.h"
#include "ui/GustGauge.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>

#include <QHash>
#include <QSet>
#include <algorithm>

namespace identity {
namespace {

// Bit flags combined into State::flags; text() turns each set bit into its suffix.
enum Flag { Hidden = 1, Disabled = 2, Checkable = 4, Checked = 8, Picture = 16 };

int checks(bool checkable, bool checked)
{
    return (checkable ? Checkable : 0) | (checked ? Checked : 0);
}

// The text or value a widget shows.
void content(QWidget* w, WindowCapture::State& s)
{
    // The first matching cast wins, so a widget of several of these types is read as the earliest
    // one listed; any other widget type leaves content empty.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        s.content = e->text();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        s.content = l->text();
        if (!l->pixmap().isNull())
            s.flags |= Picture;
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        s.content = b->text();
        s.flags |= checks(b->isCheckable(), b->isChecked());
    } else if (auto* g = qobject_cast<QProgressBar*>(w)) {
        // Value 40 on a 0..100 bar gives "40 of 0..100".
        s.content = QStringLiteral("%1 of %2..%3").arg(g->value()).arg(g->minimum()).arg(g->maximum());
    } else if (auto* g = qobject_cast<GustGauge*>(w)) {
        s.content = QStringLiteral("%1 of %2..%3").arg(g->value()).arg(g->minimum()).arg(g->maximum());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        s.content = t->toPlainText();
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        s.content = t->toPlainText();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        s.content = g->title();
        s.flags |= checks(g->isCheckable(), g->isChecked());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        s.content = c->currentText();
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i)
            items << l->item(i)->text();
        // Items are joined with '|': items a and b give "a|b".
        s.content = items.join(QLatin1Char('|'));
    } else if (auto* a = qobject_cast<QAbstractSlider*>(w)) {
        s.content = QString::number(a->value());
    } else if (auto* m = qobject_cast<Lamp*>(w)) {
        const Rgb c = m->color();
        s.content = QStringLiteral("colour %1,%2,%3").arg(c.r).arg(c.g).arg(c.b);
    }
}

// Names the layout or Qt gave a widget are not the program's.
bool named(const QString& n)
{
    // Empty names and names starting with "qt_" are excluded, so unnamed and Qt-internal children
    // never appear in the output.
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

}  // namespace

QByteArray WindowCapture::State::text() const
{
    // The suffixes follow in a fixed order: content "OK", checkable and unchecked, and disabled
    // gives "OK [unchecked] [disabled]".
    QByteArray t = content.toUtf8();
    if (flags & Picture)
        t += " +picture";
    if (flags & Checkable)
        t += (flags & Checked) ? " [checked]" : " [unchecked]";
    if (flags & Hidden)
        t += " [hidden]";
    if (flags & Disabled)
        t += " [disabled]";
    if (!style.isEmpty())
        t += " style=" + style.toUtf8();
    if (!tip.isEmpty())
        t += " tip=" + tip.toUtf8();
    return t;
}

WindowCapture::WindowCapture(std::function<QWidget*(Form)> widgetOf) : widgetOf_(std::move(widgetOf))
{
    reset();
}

void WindowCapture::reset()
{
    // One empty Seen and a false shown flag per form, so the next changes() reports every visible
    // form as shown, with all its states.
    seen_.assign(size_t(Form::Count), {});
    shown_.assign(size_t(Form::Count), false);
}

std::vector<QObject*> WindowCapture::namedObjects(QWidget* window)
{
    std::vector<QObject*> out;
    // Widgets come first and actions after, and this order decides whether the in-place comparison
    // applies.
    for (QWidget* w : window->findChildren<QWidget*>())
        // Another window inside this one (a notice) is not this window's.
        if (named(w->objectName()) && w->window() == window)
            out.push_back(w);
    for (QAction* a : window->findChildren<QAction*>())
        if (named(a->objectName()))
            out.push_back(a);
    return out;
}

WindowCapture::State WindowCapture::stateOf(QObject* o, QWidget* window)
{
    State s;
    if (auto* a = qobject_cast<QAction*>(o)) {
        s.content = a->text();
        // Actions carry only text and flags; their style and tip stay empty.
        s.flags = (a->isVisible() ? 0 : Hidden) | (a->isEnabled() ? 0 : Disabled)
                  | checks(a->isCheckable(), a->isChecked());
        return s;
    }
    auto* w = static_cast<QWidget*>(o);
    content(w, s);
    // Visibility and enablement are taken relative to the window, so a widget reads the same
    // whether or not the window itself is enabled; the title carries that flag instead.
    if (!w->isVisibleTo(window))
        s.flags |= Hidden;
    if (!w->isEnabledTo(window))
        s.flags |= Disabled;
    s.style = w->styleSheet();
    s.tip = w->toolTip();
    return s;
}

void WindowCapture::compare(const QByteArray& form, Seen& was, Seen& now, QList<QByteArray>& out,
                            const std::function<QByteArray(QByteArray)>& normalise)
{
    auto line = [&](const QString& key, const State& s) {
        out << form + '.' + key.toUtf8() + " = " + normalise(s.text());
    };
    // The title is reported when a window appears, when another widget replaces it, or when its
    // title state changes.
    if (now.window && !(was.window && was.title == now.title))
        line(QStringLiteral("#title"), now.title);
    // Fast path: same window and the same object pointers and names in the same order, so index i
    // is the same widget, and the stored keys and key order are reused.
    if (now.window && now.window == was.window && now.objects == was.objects && now.names == was.names) {
        for (size_t i : was.order)
            if (!(now.states[i] == was.states[i]))
                line(was.keys[i], now.states[i]);
        now.keys = std::move(was.keys);
        now.order = std::move(was.order);
        was = std::move(now);
        return;
    }
    // Another set of widgets: matched by key.
    QHash<QString, const State*> before;
    for (size_t i = 0; i < was.keys.size(); ++i)
        before.insert(was.keys[i], &was.states[i]);
    QSet<QString> keys;
    for (size_t i = 0; i < now.names.size(); ++i) {
        QString key = now.names[i];
        // Repeated names get #2, #3 and so on in list order: names a, a, b give keys a, a#2, b.
        for (int n = 2; keys.contains(key); ++n)
            key = now.names[i] + QLatin1Char('#') + QString::number(n);
        keys.insert(key);
        now.keys.push_back(key);
    }
    // In key order, whatever order the window made its widgets in.
    std::vector<size_t>& order = now.order;
    order.resize(now.keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return now.keys[a] < now.keys[b]; });
    for (size_t i : order) {
        // A key that was absent before, or whose state differs, is reported; unchanged ones stay
        // silent.
        const State* b = before.value(now.keys[i]);
        if (!b || !(*b == now.states[i]))
            line(now.keys[i], now.states[i]);
    }
    QStringList gone;
    for (const QString& k : was.keys)
        if (!keys.contains(k))
            gone << k;
    std::sort(gone.begin(), gone.end());
    for (const QString& k : gone)
        out << form + '.' + k.toUtf8() + " gone";
    // The title's loss is reported last, after the widgets.
    if (!now.window && was.window)
        out << form + ".#title gone";
    // The new look becomes the baseline for the next call.
    was = std::move(now);
}

QList<QByteArray> WindowCapture::changes(const WindowSystem& windows,
                                         const std::function<QByteArray(QByteArray)>& normalise)
{
    QList<QByteArray> out;
    for (int i = 0; i < int(Form::Count); ++i) {
        const Form f = Form(i);
        const QByteArray form = formName(f);
        const bool shown = windows.isVisible(f);
        // Shown and hidden are tracked per form, separately from the window's contents.
        if (shown != shown_[size_t(i)])
            out << form + (shown ? " shown" : " hidden");
        shown_[size_t(i)] = shown;
        Seen now;
        QWidget* w = widgetOf_(f);
        // Capture needs both the window system's visibility and the widget's own; otherwise now
        // stays empty and compare reports everything as gone.
        if (shown && w && w->isVisible()) {
            now.window = w;
            now.title.content = w->windowTitle();
            if (!w->isEnabled())
                now.title.flags |= Disabled;  // the whole window, while a dialog of its is up
            now.objects = namedObjects(w);
            for (QObject* o : now.objects) {
                now.names.push_back(o->objectName());
                now.states.push_back(stateOf(o, w));
            }
        }
        // compare runs for every form, so a form that has just hidden still gets its gone lines.
        compare(form, seen_[size_t(i)], now, out, normalise);
    }
    return out;
}

}  // namespace identity

#pragma once
// What the windows show, read from the widgets by their object names: for
// each window the program has on show, every named widget's text and state
// (shown, enabled, style, tip, check, progress) and the window's title. Each
// look reports only what changed since the last one, as
// "<form>.<name> = <state>", or "<form>.<name> gone".
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;
class WindowSystem;
enum class Form;

namespace identity {

class WindowCapture {
public:
    // widgetOf(form): the form's window (null when it has none).
    explicit WindowCapture(std::function<QWidget*(Form)> widgetOf);

    // The lines of what changed, each through normalise.
    QList<QByteArray> changes(const WindowSystem& windows, const std::function<QByteArray(QByteArray)>& normalise);
    // Forgets what was seen (a new program's windows).
    void reset();

    // What one widget shows, field by field (compared without making text).
    struct State {
        QString content;  // the text, title or value
        QString style, tip;
        int flags = 0;    // shown, enabled, checkable, checked, picture
        bool operator==(const State& o) const
        {
            return flags == o.flags && content == o.content && style == o.style && tip == o.tip;
        }
        QByteArray text() const;
    };

private:
    // One window as last seen: its named widgets and actions in the order
    // Qt lists them, their keys (the name, "#2" ... for a repeated one) and
    // states. While the same objects come back in the same order, a look
    // compares the states in place.
    struct Seen {
        QWidget* window = nullptr;
        State title;
        std::vector<QObject*> objects;
        std::vector<QString> names, keys;
        std::vector<State> states;
        std::vector<size_t> order;  // the indices in key order
    };
    static std::vector<QObject*> namedObjects(QWidget* window);
    static State stateOf(QObject* o, QWidget* window);
    static void compare(const QByteArray& form, Seen& was, Seen& now, QList<QByteArray>& out,
                        const std::function<QByteArray(QByteArray)>& normalise);

    std::function<QWidget*(Form)> widgetOf_;
    std::vector<Seen> seen_;  // by form
    std::vector<bool> shown_;
};

}  // namespace identity

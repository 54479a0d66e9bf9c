#pragma once
// The synchronisation window frmSync as data: its caption, whether it is
// shown, and the progress log of its text box (each line ends with CR LF;
// the window keeps the caret at the end so the newest line shows).
#include <QString>
#include <functional>

namespace lan {

struct SyncProgress {
    static constexpr const char* Caption = "Ostrel Client/Server Synchronization";
    QString Text1;
    bool shown = false;
    // Runs after every change, so the window follows at once (the exchange
    // waits for seconds between its lines).
    std::function<void()> changed;

    void append(const QString& line) { Text1 += line + QStringLiteral("\r\n"), notify(); }
    // A line end alone, as before the summary lines.
    void lineEnd() { Text1 += QStringLiteral("\r\n"), notify(); }
    // Text without a line end after it.
    void appendBare(const QString& text) { Text1 += text, notify(); }
    void show() { shown = true, notify(); }
    // Empties the box and closes the window.
    void close() { Text1.clear(), shown = false, notify(); }

private:
    void notify() const
    {
        if (changed)
            changed();
    }
};

}  // namespace lan

#pragma once
// What the monthly summary and its commands reach outside the day records:
// notices, the main window's focus and menu item, the additional-data boxes,
// the file dialog, the program log and the template scan of web publishing.
#include <QByteArray>
#include <QString>

#include <functional>

namespace summary {

// The text that stands in a page for one 14-character tag.
using TagResolver = std::function<QString(const QString& tag)>;

class SummaryHost {
public:
    virtual ~SummaryHost() = default;
    // A balloon notice under the main window's heat-index box: icon "!", no
    // close box, closing by itself after closeMs.
    virtual void notice(const QString& title, const QString& text, int closeMs) = 0;
    virtual void focusMainWindow() = 0;
    // The month's rain total (with its unit) and rain-day count of the
    // additional-data window.
    virtual void setMonthRain(const QString& total, const QString& days) = 0;
    // The page template with every tag replaced through resolve.
    virtual QByteArray expandTemplate(const QByteArray& templ, const TagResolver& resolve) = 0;
    // Appends one line to the program log (the message begins with a blank).
    virtual void log(const QString& message) = 0;
    // The almanac file dialog opened on folder: the chosen path, or empty
    // when the user cancelled.
    virtual QString chooseAlmanacFile(const QString& folder) = 0;
    // Enables or disables the menu item "Monthly Summary (choose file)".
    virtual void setChooseFileEnabled(bool enabled) = 0;
};

}  // namespace summary

#pragma once
// What the file work of the day records needs from around it: the reading's
// time, the program folder, the local-save setting and the hooks through
// which it logs, shows notices and looks at files held open elsewhere.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace records {

struct Notices {
    // One line of the program log, its stamp included.
    std::function<void(const QString& line)> log;
    // A notice of the day records (icon "!", closing after 10 s, under the
    // heat-index box); restore: bring the main window back from the tray first.
    std::function<void(const QString& title, const QString& text, bool restore)> balloon;
    // Looks once, before a copy, whether another program holds the file
    // open, and says so; it never waits (a lock here only advises, so the
    // copy goes ahead). Unset: nothing is looked at.
    std::function<void(const QString& path)> checkInUse;

    void logLine(const QString& line) const;
    void showBalloon(const QString& title, const QString& text, bool restore) const;
    void beforeCopy(const QString& path) const;
};

struct FileWork {
    QString folder;        // the program folder, no trailing separator
    QDateTime dtvar;       // the station's date and time of the reading
    QString dtstring;      // the log lines' stamp of the reading, "13 December 18:07:00" (fmt::clockStamp)
    QDate computerDate;    // the computer's date (archive years)
    bool LocalSave = false;
    QString LocalPath;     // as stored; used trimmed
    Notices notices;

    // A file of the program folder.
    QString file(const QString& name) const;
    // The reading's time in the general date-and-time form of log lines.
    QString stamp() const;
};

// The local-save folder: LocalPath trimmed, which must name an absolute,
// existing folder. Empty with *error set otherwise.
QString localSaveFolder(const QString& LocalPath, QString* error);

}  // namespace records

#pragma once
// What the uptime box is computed from, kept in memory between blocks: the
// program's start as the settings file holds it ([Main] UpTime, written at
// start-up), read again only after the file has changed on disk, never once
// per block; and the last text with the count of minutes it shows.
#include "core/IniFile.h"
#include "platform/FileWatch.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class Uptime {
public:
    // The stored start; invalid when the key is missing or holds no date
    // (the uptime then counts from now).
    QDateTime start(const clsIniFile& ini);
    // The text of a count of minutes (uptimeText), made again only when the
    // count has changed.
    QString text(qint64 minutes);

private:
    platform::FileChangeWatch watch_;
    QLocale locale_;  // the stored text is read in the locale's date format
    QDateTime start_;
    qint64 minutes_ = -1;
    QString text_;
};

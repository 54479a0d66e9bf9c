#pragma once
// The program's running time: its start as the settings file holds it
// ([Main] UpTime, written at start-up), read again only after the file has
// changed on disk, never once per block; and the minutes counted at the last
// block.
#include "core/IniFile.h"
#include "platform/FileWatch.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class Uptime {
public:
    // The stored start; invalid when the key is missing or holds no date
    // (the uptime then counts from now).
    QDateTime start(const clsIniFile& ini);
    // The minutes counted at the last block; none before one.
    std::optional<qint64> minutes() const { return minutes_; }
    void count(qint64 minutes) { minutes_ = minutes; }

private:
    platform::FileChangeWatch watch_;
    QLocale locale_;  // the stored text is read in the locale's date format
    QDateTime start_;
    std::optional<qint64> minutes_;
};

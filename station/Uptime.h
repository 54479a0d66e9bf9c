#pragma once
// The program's start as the settings file holds it ([Main] UpTime, written
// at start-up). It is kept in memory: the file is read again only after it has
// changed on disk, never once per block.
#include "core/IniFile.h"
#include "platform/FileWatch.h"

#include <QDateTime>
#include <QLocale>

class UptimeStart {
public:
    // The stored start; invalid when the key is missing or holds no date
    // (the uptime then counts from now).
    QDateTime read(const clsIniFile& ini);

private:
    platform::FileChangeWatch watch_;
    QLocale locale_;  // the stored text is read in the locale's date format
    QDateTime started_;
};

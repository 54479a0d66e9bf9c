#pragma once
// What a station PC's synchronisation server works on in a test: a program
// folder with its settings file, the rain figures it writes for a client, the
// flag it sets while it handles one, and its program-log lines. context()
// hands them to a server that has loaded its graphs, broadcasts and lists
// 127.0.0.1 as its one client.
#include "core/IniFile.h"
#include "lan/SyncServer.h"
#include "platform/Files.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct StationPcState {
    QTemporaryDir dir;
    clsIniFile ini;
    RainAccounting rain;
    RainLastHourRing ring;
    bool handling = false;
    QStringList log;

    StationPcState() { ini.File = file("Ostrel.ini"); }
    QString file(const char* n) const { return dir.filePath(QLatin1String(n)); }
    void put(const char* n, const QByteArray& b) { ASSERT_TRUE(platform::replaceFile(file(n), b)); }

    lan::SyncServerContext context()
    {
        lan::SyncServerContext c{dir.path(), ini, rain, ring, handling};
        c.graphsLoaded = [] { return true; };
        c.broadcasting = [] { return true; };
        c.addressList = [] { return QStringList{QStringLiteral("127.0.0.1")}; };
        c.log = [this](const QString& m) { log << m; };
        return c;
    }
};

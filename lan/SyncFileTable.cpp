/*
 * Lists the six files a client fetches and puts each received one to use. takeReceivedFile builds
 * the temporary and final paths in ctx.folder from the entry. The configuration is parsed and
 * passed to applyConfiguration without being renamed. The rain file is parsed, renamed into place
 * and passed to loadRainRing. Every other file is only renamed. Content that fails to parse
 * returns false before any rename, so the old final file stays as it was.
 */
#include "lan/SyncFileTable.h"

#include "core/RoutineError.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncClient.h"
#include "lan/SyncConfigFile.h"
#include "platform/Files.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace lan {

// takeReceivedFile chooses its special handling by the request command, not by position in this
// table.
const std::array<SyncFileEntry, 6> kSyncFiles = {{
    {"configuration data", Command::RequestSyncFile, "tempsync.cfg", "", 10000, 4, 4},
    {"the graph data", Command::RequestGraphFile, "grafdata.tmp", "grafdata.dat", 20000, 5, 4},
    {"today's extremes", Command::RequestTdayFile, "ostreTDay.tmp", "ostreTDay.log", 10000, 4, 4},
    {"yesterday's extremes", Command::RequestYdayFile, "ostreYDay.tmp", "ostreYDay.log", 10000, 4, 4},
    {"rainfall in last hour data", Command::RequestRainLH, "rainlh.tmp", "rainlh.log", 10000, 4, 4},
    {"the almanac data", Command::RequestAlmanac, "osextreme.tmp", "osextreme.log", 10000, 4, 4},
}};

namespace {

// Puts a received file in place of the old one in one step, so a crash never
// leaves the program without either.
void replaceWith(const QString& temp, const QString& final)
{
    // errno is turned into text right after the failed call, before another call can overwrite it.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(final).constData()) != 0)
        throw RoutineError(errnum::PathFileAccess,
                           QStringLiteral("Path/File access error: ") + platform::systemErrorText(errno));
}

}  // namespace

bool takeReceivedFile(const SyncFileEntry& f, const ClientSyncContext& ctx)
{
    const QString item = QLatin1String(f.item);
    const QString temp = ctx.folder + QLatin1Char('/') + QLatin1String(f.temp);
    const QString final = ctx.folder + QLatin1Char('/') + QLatin1String(f.final);
    if (f.request == Command::RequestSyncFile) {
        const std::optional<SyncConfigValues> v = parseSyncConfig(platform::readFile(temp));
        if (!v)
            return false;
        ctx.progress.append(QStringLiteral("Client has received ") + item);
        if (ctx.applyConfiguration)
            ctx.applyConfiguration(*v);
        return true;  // the received file stays as it came
    }
    if (f.request == Command::RequestRainLH) {
        const std::optional<RainLastHourValues> v = parseRainLastHour(platform::readFile(temp));
        if (!v)
            return false;
        // Renamed before loading: a failed rename throws, so the ring is loaded only from a file
        // that is in place.
        replaceWith(temp, final);
        if (ctx.loadRainRing)
            ctx.loadRainRing(*v);
        ctx.progress.append(QStringLiteral("Client has received ") + item);
        return true;
    }
    replaceWith(temp, final);
    ctx.progress.append(QStringLiteral("Client has received ") + item);
    return true;
}

}  // namespace lan

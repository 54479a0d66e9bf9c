#pragma once
// sync.cfg: the seventeen [Main] values a station PC ships to its clients
// (units, changeover, almanac roll-over, location), one per line, CR LF,
// 8-bit text.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

class clsIniFile;

namespace lan {

struct SyncConfigKey {
    const char* key;
    const char* dflt;
};

constexpr int kSyncConfigLines = 17;
// Line order of the file (line n is element n - 1).
extern const std::array<SyncConfigKey, kSyncConfigLines> kSyncConfigKeys;

// Line indices (0-based): the eleven unit keys come first, then these.
enum SyncConfigLine { LineTmidnight = 11, LineTnineam = 12, LineAlRoll = 13, LineAddOneHour = 14, LineLatitude = 15, LineLongitude = 16 };

// The file's bytes from the settings file, each key read with its default,
// so a settings file without the keys gives the defaults.
QByteArray syncConfigText(const clsIniFile& ini);

// The seventeen values of a received file, checked before anything is
// written: the flags exactly "True" or "False", alRoll a whole number, the
// latitude and longitude in range or "999", no control characters.
struct SyncConfigValues {
    std::array<QString, kSyncConfigLines> line;
    int alRoll = 5;
};
std::optional<SyncConfigValues> parseSyncConfig(const QByteArray& data, QString* problem = nullptr);

}  // namespace lan

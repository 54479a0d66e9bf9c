/*
 * Builds and checks the seventeen-line configuration text exchanged between station and clients.
 * syncConfigText walks kSyncConfigKeys in order, reads each key from the Main section with its
 * default, converts it to the code page and ends it with CR LF. parseSyncConfig splits received
 * bytes on LF, strips one trailing CR per line, converts back from the code page and checks each
 * line by its index. The first refusal stops parsing and, when a problem string is given, reports
 * the key and the text.
 */
#include "lan/SyncConfigFile.h"

#include "core/IniFile.h"
#include "core/NumberText.h"
#include "platform/CodePage.h"

#include <QList>
#include <QRegularExpression>

namespace lan {

// This order is the file's line order, and the line indices in the header (11 to 16) depend on it:
// inserting a key shifts every line after it.
const std::array<SyncConfigKey, kSyncConfigLines> kSyncConfigKeys = {{
    {"fBarhpa", "False"},   {"fBarinhg", "False"}, {"fBarmb", "True"},     {"fRainin", "False"},
    {"fRainmm", "True"},    {"fTempC", "True"},    {"fTempF", "False"},    {"fWindknots", "False"},
    {"fWindkph", "True"},   {"fWindmph", "False"}, {"fWindms", "False"},   {"tmidnight", "False"},
    {"tnineam", "True"},    {"alRoll", "5"},       {"AddOneHour", "False"}, {"Latitude", "999"},
    {"Longitude", "999"},
}};

QByteArray syncConfigText(const clsIniFile& ini)
{
    QByteArray out;
    for (const SyncConfigKey& k : kSyncConfigKeys)
        out += platform::toCodePage(
                   ini.GetSetting(QStringLiteral("Main"), QString::fromLatin1(k.key), QString::fromLatin1(k.dflt)))
            + "\r\n";
    return out;
}

namespace {

std::nullopt_t fail(QString* problem, const QString& why)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

bool isFlag(const QString& v)
{
    return v == QLatin1String("True") || v == QLatin1String("False");
}

bool hasControl(const QString& v)
{
    for (const QChar c : v)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return true;
    return false;
}

bool inRangeOrNone(const QString& v, double limit)
{
    // "999" is accepted before any numeric check, so it passes whatever the limit.
    if (v == QLatin1String("999"))
        return true;
    if (v.size() > 32)
        return false;
    const std::optional<double> x = num::parse(v);
    return x && *x >= -limit && *x <= limit;
}

}  // namespace

std::optional<SyncConfigValues> parseSyncConfig(const QByteArray& data, QString* problem)
{
    const QList<QByteArray> raw = data.split('\n');
    // Extra pieces are ignored: "...\r\n" after the seventeenth line splits into an eighteenth,
    // empty piece that is never read.
    if (raw.size() < kSyncConfigLines)
        return fail(problem, QStringLiteral("fewer than 17 lines"));
    SyncConfigValues v;
    for (int i = 0; i < kSyncConfigLines; ++i) {
        QByteArray b = raw[i];
        if (b.endsWith('\r'))
            b.chop(1);
        const QString text = platform::fromCodePage(b);
        const QString key = QString::fromLatin1(kSyncConfigKeys[size_t(i)].key);
        if (hasControl(text))
            return fail(problem, key + QStringLiteral(": control character"));
        bool ok = true;
        switch (i) {
        case LineAlRoll: {
            // At most nine digits keep text.toInt within int range; for example "-12" gives -12,
            // while "+3", "1e2" or a ten-digit value is refused.
            static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,9}$"));
            ok = whole.match(text).hasMatch();
            if (ok)
                v.alRoll = text.toInt();
            break;
        }
        case LineLatitude: ok = inRangeOrNone(text, 90); break;
        case LineLongitude: ok = inRangeOrNone(text, 180); break;
        default: ok = isFlag(text); break;
        }
        if (!ok)
            return fail(problem, key + QStringLiteral(": \"") + text.left(40) + QStringLiteral("\""));
        v.line[size_t(i)] = text;
    }
    return v;
}

}  // namespace lan

/*
 * Checks the LAN address helpers and the almanac archive rule against tables of cases.
 * localAddress() is read from an environment variable, and sameAddress() compares addresses by
 * value rather than by their text. The default port numbers are checked too. almanacJustArchived()
 * decides from the client's clock and its changeover settings.
 */
#include "lan/AlmanacArchiveRule.h"
#include "lan/LanEndpoints.h"

#include <gtest/gtest.h>

using namespace lan;

namespace {

TEST(LanEndpoints, LocalAddressFromTheEnvironment)
{
    // The old value, and whether the variable was set at all, are kept so the test can leave the
    // environment as it found it.
    const QByteArray saved = qgetenv("OSTREL_LAN_ADDRESS");
    const bool had = qEnvironmentVariableIsSet("OSTREL_LAN_ADDRESS");
    struct Case {
        const char* value;
        const char* address;
    };
    // Surrounding spaces are trimmed, and a leading zero in an octet still reads as decimal. A
    // host name, an IPv6 form, an octet out of range or an empty value gives an empty address.
    const Case cases[] = {
        {"127.0.0.2", "127.0.0.2"},
        {" 127.0.0.03 ", "127.0.0.3"},
        {"", ""},
        {"localhost", ""},
        {"::1", ""},
        {"300.0.0.1", ""},
    };
    for (const Case& c : cases) {
        qputenv("OSTREL_LAN_ADDRESS", c.value);
        EXPECT_EQ(localAddress(), QLatin1String(c.address)) << c.value;
    }
    qunsetenv("OSTREL_LAN_ADDRESS");
    EXPECT_EQ(localAddress(), "");
    if (had)
        qputenv("OSTREL_LAN_ADDRESS", saved);
}

TEST(LanEndpoints, AddressesCompareAsTyped)
{
    EXPECT_TRUE(sameAddress("192.168.01.10", "192.168.1.10"));
    EXPECT_TRUE(sameAddress(" 127.0.0.1", "127.0.0.1"));
    EXPECT_FALSE(sameAddress("127.0.0.1", "127.0.0.2"));
    // Two empty or two unreadable addresses never count as the same, so a missing address matches
    // nothing.
    EXPECT_FALSE(sameAddress("", ""));
    EXPECT_FALSE(sameAddress("garbage", "garbage"));
    EXPECT_EQ(Ports{}.sync, 60131);
    EXPECT_EQ(Ports{}.clientData, 60135);
    EXPECT_EQ(Ports{}.relayFrom, 60137);
}

// When a station PC answers "no such file" for its almanac, the client's
// clock says whether it has just been archived.
TEST(LanEndpoints, AlmanacJustArchived)
{
    struct Case {
        const char* when;
        bool oneHour;
        const char* tnineam;
        bool first, last;
        bool expected;
    };
    // Each case gives the moment, the one-hour flag, the 9 am setting as text, and the first-day
    // and last-day flags. It then gives whether the almanac counts as just archived.
    const Case cases[] = {
        {"2026-03-01T15:00:00", false, "False", true, false, true},   // midnight changeover, the 1st
        {"2026-03-02T15:00:00", false, "False", true, false, false},
        {"2026-03-02T08:00:00", false, "True", true, false, true},    // 9.00 am: before 9 h on the 2nd
        {"2026-03-02T09:30:00", false, "True", true, false, false},
        {"2026-03-02T09:30:00", true, "True", true, false, true},     // 10.00 am
        {"2026-03-01T10:00:00", false, "True", true, false, true},    // the 1st after 9 h: 15 h later is the 2nd
        {"2026-03-01T08:00:00", false, "True", true, false, false},
        {"2026-03-31T10:00:00", false, "True", false, true, true},    // last-day roll-over
        {"2026-03-31T08:00:00", false, "True", false, true, false},
        {"2026-03-15T10:00:00", false, "True", true, true, false},
    };
    for (const Case& c : cases) {
        const QDateTime now = QDateTime::fromString(QLatin1String(c.when), Qt::ISODate);
        EXPECT_EQ(almanacJustArchived(now, {c.oneHour, QLatin1String(c.tnineam), c.first, c.last}), c.expected)
            << c.when << " onehour " << c.oneHour << " first " << c.first;
    }
}

}  // namespace

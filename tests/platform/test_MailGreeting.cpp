#include "platform/MailGreeting.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MailGreeting, FullyQualifiedNamesAndAddressLiterals)
{
    struct Name {
        QString name;
        bool qualified;
    } names[] = {
        {"vm", false},
        {"vm.example.org", true},
        {"vm.example.org.", true},
        {"mail-1.example.org", true},
        {"localhost.localdomain", false},
        {"localhost", false},
        {"192.168.1.20", false},
        {"vm..example.org", false},
        {"-vm.example.org", false},
        {"vm_1.example.org", false},
        {"vm.example.123", false},
        {"", false},
    };
    for (const Name& n : names)
        EXPECT_EQ(isFullyQualified(n.name), n.qualified) << n.name.toStdString();

    EXPECT_EQ(addressLiteral(QHostAddress("192.168.1.20")), "[192.168.1.20]");
    EXPECT_EQ(addressLiteral(QHostAddress("::ffff:192.168.1.20")), "[192.168.1.20]");
    EXPECT_EQ(addressLiteral(QHostAddress("2001:db8::1")), "[IPv6:2001:db8::1]");
    EXPECT_EQ(addressLiteral(QHostAddress("fe80::1%1")), "[IPv6:fe80::1]");
}

// On this computer: its fully qualified name when it has one (one way,
// libcurl trying the addresses); else one way per address of the server,
// each greeting with the local address towards it and pinned to it.
TEST(MailGreeting, OneWayPerAddressEachNamingItsLocalAddress)
{
    const QList<MailRoute> byAddress = mailRoutes("127.0.0.1", 2525);
    ASSERT_EQ(byAddress.size(), 1);
    EXPECT_TRUE(byAddress[0].pin.isEmpty());
    if (isFullyQualified(byAddress[0].greeting)) {
        const QList<MailRoute> given = mailRoutes("localhost", 2525, {"::1", "127.0.0.1"});
        ASSERT_EQ(given.size(), 1);
        EXPECT_EQ(given[0].pin, (QList<QByteArray>{"-localhost:2525", "localhost:2525:[::1],127.0.0.1"}));
        return;
    }
    EXPECT_EQ(byAddress[0].greeting, "[127.0.0.1]");

    const QList<MailRoute> byName = mailRoutes("localhost", 2525);
    ASSERT_FALSE(byName.isEmpty());
    for (const MailRoute& r : byName) {
        ASSERT_EQ(r.pin.size(), 2);
        EXPECT_EQ(r.pin[0], "-localhost:2525");
        const QByteArray address = r.greeting.startsWith("[IPv6:") ? "[" + r.greeting.mid(6).chopped(1).toLatin1() + "]"
                                                                   : r.greeting.mid(1).chopped(1).toLatin1();
        EXPECT_EQ(r.pin[1], "localhost:2525:" + address);
    }

    // Addresses given in place of the resolver's, in their order.
    const QList<MailRoute> given = mailRoutes("mail.example.org", 25, {"::1", "127.0.0.1", "not an address"});
    QStringList greetings;
    QList<QByteArray> pins;
    for (const MailRoute& r : given) {
        greetings << r.greeting;
        pins << r.pin.value(1);
    }
    const QList<QByteArray> expected{"mail.example.org:25:[::1]", "mail.example.org:25:127.0.0.1"};
    if (given.size() == 2) {
        EXPECT_EQ(greetings, (QStringList{"[IPv6:::1]", "[127.0.0.1]"}));
        EXPECT_EQ(pins, expected);
    } else {  // no IPv6 route on this computer
        EXPECT_EQ(greetings, QStringList{"[127.0.0.1]"});
        EXPECT_EQ(pins, expected.mid(1));
    }

    // A server that cannot be resolved leaves the name to the transfer.
    const QList<MailRoute> unknown = mailRoutes(QString(64, 'a') + ".invalid", 25);
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown[0].greeting.isEmpty());
    EXPECT_TRUE(unknown[0].pin.isEmpty());
}

}  // namespace

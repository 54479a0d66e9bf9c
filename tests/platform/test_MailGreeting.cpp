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

// On this computer: its fully qualified name when it has one, else the
// local address towards the server; a server named by a host name is pinned
// to the addresses the literal was made for.
TEST(MailGreeting, NamesTheComputerOrTheConnectionsLocalAddress)
{
    const MailGreeting byAddress = mailGreeting("127.0.0.1", 2525);
    if (isFullyQualified(byAddress.name)) {
        EXPECT_TRUE(byAddress.pinnedAddresses.isEmpty());
        return;
    }
    EXPECT_EQ(byAddress.name, "[127.0.0.1]");
    EXPECT_TRUE(byAddress.pinnedAddresses.isEmpty());

    const MailGreeting byName = mailGreeting("localhost", 2525);
    ASSERT_FALSE(byName.name.isEmpty());
    const QByteArray address = byName.name.startsWith("[IPv6:")
                                   ? "[" + byName.name.mid(6).chopped(1).toLatin1() + "]"
                                   : byName.name.mid(1).chopped(1).toLatin1();
    EXPECT_TRUE(byName.pinnedAddresses.startsWith("localhost:2525:" + address)) << byName.pinnedAddresses.toStdString();

    // A server that cannot be resolved leaves the name to the transfer.
    EXPECT_TRUE(mailGreeting(QString(64, 'a') + ".invalid", 25).name.isEmpty());
}

}  // namespace

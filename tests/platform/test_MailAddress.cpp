/*
 * Checks which strings count as mail addresses and what each address becomes on the wire.
 * isAddress accepts quoted local parts, bracketed address literals and non-ASCII addresses, and
 * rejects empty parts, stray dots, blanks and extra at signs. wireAddress gives the sending form,
 * with the domain in its xn-- ASCII form. Without SMTPUTF8 it is empty and gives a reason when the
 * local part is not ASCII.
 */
#include "platform/MailAddress.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MailAddress, AddressSyntax)
{
    for (const char* good : {"a@x.org", "first.last+tag@sub.example.org", "\"a b\"@x.org", "\"a@b\"@x.org",
                             "user@localhost", "a@[192.0.2.1]", "o'neil@x.org"})
        EXPECT_TRUE(isAddress(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "a", "a@", "@x.org", "a..b@x.org", ".a@x.org", "a.@x.org", "a b@x.org",
                            "a@x..org", "a@x.org.", "a@-x .org", "a@[1.2 3]", "a,b@x.org", "a@x@y"})
        EXPECT_FALSE(isAddress(QString::fromUtf8(bad))) << bad;
    // Non-ASCII passes the syntax check; only the wire form limits an address to ASCII.
    EXPECT_TRUE(isAddress(QStringLiteral("j\u00fcrgen@b\u00fccher.example")));
}

// Without SMTPUTF8 an address goes only in 7 bits: its domain in its ASCII
// form, its local part as it is when that is ASCII; else it cannot go.
TEST(MailAddress, WireFormWithAndWithoutSmtpUtf8)
{
    const struct {
        QString address;
        QString sevenBit;
        QString utf8;
    } cases[] = {
        {"a@x.org", "a@x.org", "a@x.org"},
        {QStringLiteral("b@b\u00fccher.example"), "b@xn--bcher-kva.example", "b@xn--bcher-kva.example"},
        {QStringLiteral("j\u00fcrgen@example.org"), "", QStringLiteral("j\u00fcrgen@example.org")},
        {QString(250, 'a') + "@x.org", "", ""},
    };
    // An empty expected form means the address cannot go that way; the 256-character address (250
    // plus "@x.org") fails both.
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(wireAddress(c.address, false, &why), c.sevenBit) << c.address.toStdString();
        // The reason is filled exactly when the seven-bit form is refused.
        EXPECT_EQ(why.isEmpty(), !c.sevenBit.isEmpty()) << why.toStdString();
        EXPECT_EQ(wireAddress(c.address, true), c.utf8) << c.address.toStdString();
        // True only when the SMTPUTF8 form alone exists, as for the non-ASCII local part.
        EXPECT_EQ(needsUtf8(c.address), c.sevenBit.isEmpty() && !c.utf8.isEmpty()) << c.address.toStdString();
    }
    QString why;
    wireAddress(QStringLiteral("j\u00fcrgen@example.org"), false, &why);
    EXPECT_EQ(why, "not ASCII, and the server does not offer SMTPUTF8");
}

}  // namespace

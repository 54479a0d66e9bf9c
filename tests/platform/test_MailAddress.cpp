#include "platform/MailAddress.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string show(const AddressList& l)
{
    QStringList out;
    for (const Mailbox& m : l.mailboxes)
        out << m.name + "|" + m.address;
    return (out.join(" ; ") + " refused: " + l.refused.join(" ; ")).toStdString();
}

// A list and what reading it gives: the mailboxes, and the refused texts.
struct ListCase {
    QString text;
    QList<Mailbox> boxes;
    QStringList refused;
};

void expectRead(std::initializer_list<ListCase> cases)
{
    for (const ListCase& c : cases) {
        const AddressList l = readAddressList(c.text, ";");
        EXPECT_EQ(l.mailboxes, c.boxes) << c.text.toStdString() << " -> " << show(l);
        EXPECT_EQ(l.refused, c.refused) << c.text.toStdString() << " -> " << show(l);
    }
}

// Each list read once into its mailboxes: several addresses in an entry
// separated by commas, a comma in a name kept, what is no address refused
// with its text; nothing typed goes without a trace.
TEST(MailAddress, ListsAreReadIntoMailboxes)
{
    expectRead({
        {"a@x.org", {{"", "a@x.org"}}, {}},
        {" a@x.org ; b@x.org;", {{"", "a@x.org"}, {"", "b@x.org"}}, {}},
        {";; , ;", {}, {}},
        {"a@x.org, b@y.org", {{"", "a@x.org"}, {"", "b@y.org"}}, {}},
        {"Ann <a@x.org>, Bob <b@y.org>", {{"Ann", "a@x.org"}, {"Bob", "b@y.org"}}, {}},
        {"a@x.org, Bob <b@y.org>; \"Smith, John\" <j1@z.org>; Smith, John <j2@z.org>; not an address",
         {{"", "a@x.org"}, {"Bob", "b@y.org"}, {"Smith, John", "j1@z.org"}, {"Smith, John", "j2@z.org"}},
         {"not an address: cannot be read as an address"}},
        {"<a@x.org>", {{"", "a@x.org"}}, {}},
        {"\"a;:b\" <x@example.org>; c@x.org", {{"a;:b", "x@example.org"}, {"", "c@x.org"}}, {}},
        {"Jo  \"B\\\"o\"   Smith <j@x.org>", {{"Jo B\"o Smith", "j@x.org"}}, {}},
        {"Re: Jo <jo@example.org>", {{"Re: Jo", "jo@example.org"}}, {}},
        {"Smith, a@x.org", {{"", "a@x.org"}}, {"Smith: cannot be read as an address"}},
        {"a@x.org b@y.org", {}, {"a@x.org b@y.org: cannot be read as an address"}},
        {"Bob <b@y.org> extra, c@x.org", {{"", "c@x.org"}}, {"Bob <b@y.org> extra: cannot be read as an address"}},
        {"Bob <>", {}, {"Bob <>: cannot be read as an address"}},
        {"Bob <b@y.org", {}, {"Bob <b@y.org: cannot be read as an address"}},
        // A quote never closed is an ordinary character: it takes nothing
        // after it along.
        {"Jo \"Bo <j@x.org>; c@x.org", {{"Jo \"Bo", "j@x.org"}, {"", "c@x.org"}}, {}},
        // A line break separates: nothing after it joins a header.
        {"a@x.org\r\nBcc: c@x.org", {{"", "a@x.org"}}, {"Bcc: c@x.org: cannot be read as an address"}},
        {QStringLiteral("M\u00e9t\u00e9o <m@b\u00fccher.example>, j\u00fcrgen@example.org"),
         {{QStringLiteral("M\u00e9t\u00e9o"), QStringLiteral("m@b\u00fccher.example")},
          {"", QStringLiteral("j\u00fcrgen@example.org")}},
         {}},
    });
}

// No quote, bracket or "@" takes a recipient along: every address typed
// (every "<...>" and every local@domain word) is read as a mailbox or named
// among the refused, and names keep the text typed.
TEST(MailAddress, NoQuoteBracketOrAtReachesAcrossARecipient)
{
    expectRead({
        // A quote that does not open where a word begins, or does not close
        // in its entry, is a character of the name.
        {"Jo\"hn <j@example.org>; \"Bob\" <b@example.org>", {{"Jo\"hn", "j@example.org"}, {"Bob", "b@example.org"}}, {}},
        {"\"C:\\\" <x@example.org>; b@example.org; \"Carol\" <c@example.org>",
         {{"\"C:\\\"", "x@example.org"}, {"", "b@example.org"}, {"Carol", "c@example.org"}},
         {}},
        {"a5@example.org\"; \"Bob\" <b5@example.org>", {{"Bob", "b5@example.org"}},
         {"a5@example.org\": cannot be read as an address"}},
        {"\"Jo <j@x.org>, \"Bob\" <b@x.org>", {{"\"Jo", "j@x.org"}, {"Bob", "b@x.org"}}, {}},
        // A quoted name may hold the delimiter and commas, a name its "@".
        {"\"Smith; John\" <j@x.org>", {{"Smith; John", "j@x.org"}}, {}},
        {"\"j@x.org\" <j@x.org>, \"a;b\"@x.org", {{"j@x.org", "j@x.org"}, {"", "\"a;b\"@x.org"}}, {}},
        // An angle bracket that does not close in its entry.
        {"<a@example.org; Bob <b@example.org>; c@example.org", {{"Bob", "b@example.org"}, {"", "c@example.org"}},
         {"<a@example.org: cannot be read as an address"}},
        {"Bo<b <b@x.org>; c@x.org>", {},
         {"Bo<b <b@x.org>: cannot be read as an address", "c@x.org>: cannot be read as an address"}},
        {"Bo>b <b@x.org>", {{"Bo>b", "b@x.org"}}, {}},
        // A piece with an "@" is never a part of the next name.
        {"a@, Bob <b@example.org>", {{"Bob", "b@example.org"}}, {"a@: cannot be read as an address"}},
        {"a10@example.org (Al), Bob <b10@example.org>", {{"Bob", "b10@example.org"}},
         {"a10@example.org (Al): cannot be read as an address"}},
        {"a@example.org Bob <b@example.org>", {}, {"a@example.org Bob <b@example.org>: cannot be read as an address"}},
        {"\"a@b\", Bob <b@x.org>", {{"Bob", "b@x.org"}}, {"\"a@b\": cannot be read as an address"}},
        {"a@example.org\rBob <b@example.org>", {{"", "a@example.org"}, {"Bob", "b@example.org"}}, {}},
        {"a@example.org\nBob <b@example.org>\r\n\r\nc@x.org", {{"", "a@example.org"}, {"Bob", "b@example.org"}, {"", "c@x.org"}}, {}},
        // Names keep the text typed.
        {"Smith,, John <j@example.org>", {{"Smith,, John", "j@example.org"}}, {}},
        {"a@x.org,,, ,Smith, ,John <j@x.org>", {{"", "a@x.org"}, {"Smith, ,John", "j@x.org"}}, {}},
        {"\t\"\" <e@x.org>;\t<t@x.org>", {{"", "e@x.org"}, {"", "t@x.org"}}, {}},
    });
}

TEST(MailAddress, AddressSyntax)
{
    for (const char* good : {"a@x.org", "first.last+tag@sub.example.org", "\"a b\"@x.org", "\"a@b\"@x.org",
                             "user@localhost", "a@[192.0.2.1]", "o'neil@x.org"})
        EXPECT_TRUE(isAddress(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "a", "a@", "@x.org", "a..b@x.org", ".a@x.org", "a.@x.org", "a b@x.org",
                            "a@x..org", "a@x.org.", "a@-x .org", "a@[1.2 3]", "a,b@x.org", "a@x@y"})
        EXPECT_FALSE(isAddress(QString::fromUtf8(bad))) << bad;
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
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(wireAddress(c.address, false, &why), c.sevenBit) << c.address.toStdString();
        EXPECT_EQ(why.isEmpty(), !c.sevenBit.isEmpty()) << why.toStdString();
        EXPECT_EQ(wireAddress(c.address, true), c.utf8) << c.address.toStdString();
        EXPECT_EQ(needsUtf8(c.address), c.sevenBit.isEmpty() && !c.utf8.isEmpty()) << c.address.toStdString();
    }
    QString why;
    wireAddress(QStringLiteral("j\u00fcrgen@example.org"), false, &why);
    EXPECT_EQ(why, "not ASCII, and the server does not offer SMTPUTF8");
}

}  // namespace

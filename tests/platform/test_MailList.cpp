#include "platform/MailList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string show(const AddressList& l)
{
    QStringList out;
    for (const Mailbox& m : l.mailboxes)
        out << m.name + "|" + m.address;
    return (out.join(" ; ") + " refused: " + l.refused.join(" ; ") + " in names: " + l.inNames.join(" ; "))
        .toStdString();
}

// A list and what reading it gives: the mailboxes, the refused texts and the
// addresses typed in names.
struct ListCase {
    QString text;
    QList<Mailbox> boxes;
    QStringList refused;
    QStringList inNames{};
};

void expectRead(std::initializer_list<ListCase> cases)
{
    for (const ListCase& c : cases) {
        const AddressList l = readAddressList(c.text, ";");
        EXPECT_EQ(l.mailboxes, c.boxes) << c.text.toStdString() << " -> " << show(l);
        EXPECT_EQ(l.refused, c.refused) << c.text.toStdString() << " -> " << show(l);
        EXPECT_EQ(l.inNames, c.inNames) << c.text.toStdString() << " -> " << show(l);
    }
}

QString refusal(const QString& text)
{
    return text + ": cannot be read as an address";
}

// Each list read once into its mailboxes: several addresses in an entry
// separated by commas, a comma in a name kept, what is no address refused
// with its text; nothing typed goes without a trace.
TEST(MailList, ListsAreReadIntoMailboxes)
{
    expectRead({
        {"a@x.org", {{"", "a@x.org"}}, {}},
        {" a@x.org ; b@x.org;", {{"", "a@x.org"}, {"", "b@x.org"}}, {}},
        {";; , ;", {}, {}},
        {"a@x.org, b@y.org", {{"", "a@x.org"}, {"", "b@y.org"}}, {}},
        {"Ann <a@x.org>, Bob <b@y.org>", {{"Ann", "a@x.org"}, {"Bob", "b@y.org"}}, {}},
        {"a@x.org, Bob <b@y.org>; \"Smith, John\" <j1@z.org>; Smith, John <j2@z.org>; not an address",
         {{"", "a@x.org"}, {"Bob", "b@y.org"}, {"Smith, John", "j1@z.org"}, {"Smith, John", "j2@z.org"}},
         {refusal("not an address")}},
        {"<a@x.org>", {{"", "a@x.org"}}, {}},
        {"\"a;:b\" <x@example.org>; c@x.org", {{"a;:b", "x@example.org"}, {"", "c@x.org"}}, {}},
        {"Jo  \"B\\\"o\"   Smith <j@x.org>", {{"Jo B\"o Smith", "j@x.org"}}, {}},
        {"Re: Jo <jo@example.org>", {{"Re: Jo", "jo@example.org"}}, {}},
        {"Smith, a@x.org", {{"", "a@x.org"}}, {refusal("Smith")}},
        {"a@x.org b@y.org", {}, {refusal("a@x.org b@y.org")}},
        {"Bob <b@y.org> extra, c@x.org", {{"", "c@x.org"}}, {refusal("Bob <b@y.org> extra")}},
        {"Bob <>", {}, {refusal("Bob <>")}},
        {"Bob <b@y.org", {}, {refusal("Bob <b@y.org")}},
        // A quote never closed is an ordinary character: it takes nothing
        // after it along.
        {"Jo \"Bo <j@x.org>; c@x.org", {{"Jo \"Bo", "j@x.org"}, {"", "c@x.org"}}, {}},
        // A line break separates: nothing after it joins a header.
        {"a@x.org\r\nBcc: c@x.org", {{"", "a@x.org"}}, {refusal("Bcc: c@x.org")}},
        {QStringLiteral("M\u00e9t\u00e9o <m@b\u00fccher.example>, j\u00fcrgen@example.org"),
         {{QStringLiteral("M\u00e9t\u00e9o"), QStringLiteral("m@b\u00fccher.example")},
          {"", QStringLiteral("j\u00fcrgen@example.org")}},
         {}},
    });
}

// No quote, bracket or "@" takes a recipient along: every address typed
// (every "<...>" and every local@domain word) is read as a mailbox or named
// among the refused or the addresses in names, and names keep the text typed.
TEST(MailList, NoQuoteBracketOrAtReachesAcrossARecipient)
{
    expectRead({
        // A quote that does not open where a word begins, or does not close
        // in its entry, is a character of the name.
        {"Jo\"hn <j@example.org>; \"Bob\" <b@example.org>", {{"Jo\"hn", "j@example.org"}, {"Bob", "b@example.org"}}, {}},
        {"\"C:\\\" <x@example.org>; b@example.org; \"Carol\" <c@example.org>",
         {{"\"C:\\\"", "x@example.org"}, {"", "b@example.org"}, {"Carol", "c@example.org"}},
         {}},
        {"a5@example.org\"; \"Bob\" <b5@example.org>", {{"Bob", "b5@example.org"}}, {refusal("a5@example.org\"")}},
        {"\"Jo <j@x.org>, \"Bob\" <b@x.org>", {{"\"Jo", "j@x.org"}, {"Bob", "b@x.org"}}, {}},
        {"\"a@x.org; \"Bob\" <b@x.org>", {{"Bob", "b@x.org"}}, {refusal("\"a@x.org")}},
        // A quoted name may hold the delimiter and commas, a name its "@".
        {"\"Smith; John\" <j@x.org>", {{"Smith; John", "j@x.org"}}, {}},
        {"\"j@x.org\" <j@x.org>, \"a;b\"@x.org", {{"j@x.org", "j@x.org"}, {"", "\"a;b\"@x.org"}}, {}},
        // An angle bracket that does not close costs its own piece only.
        {"<a@example.org; Bob <b@example.org>; c@example.org", {{"Bob", "b@example.org"}, {"", "c@example.org"}},
         {refusal("<a@example.org")}},
        {"Bo<b <b@x.org>; c@x.org>", {}, {refusal("Bo<b <b@x.org>"), refusal("c@x.org>")}},
        {"Bo>b <b@x.org>", {{"Bo>b", "b@x.org"}}, {}},
        {"Smith, John <j@x.org, a@x.org", {{"", "a@x.org"}}, {refusal("Smith, John <j@x.org")}},
        // A piece with an "@" and no "<address>" is never a part of the
        // next name; an address before a name is named.
        {"a@, Bob <b@example.org>", {{"Bob", "b@example.org"}}, {refusal("a@")}},
        {"a10@example.org (Al), Bob <b10@example.org>", {{"Bob", "b10@example.org"}},
         {refusal("a10@example.org (Al)")}},
        {"a@example.org Bob <b@example.org>", {{"a@example.org Bob", "b@example.org"}}, {},
         {"a@example.org: only in the name of b@example.org"}},
        {"\"a@b\", Bob <b@x.org>", {{"Bob", "b@x.org"}}, {refusal("\"a@b\"")}},
        {"a@example.org\rBob <b@example.org>", {{"", "a@example.org"}, {"Bob", "b@example.org"}}, {}},
        {"a@example.org\nBob <b@example.org>\r\n\r\nc@x.org", {{"", "a@example.org"}, {"Bob", "b@example.org"}, {"", "c@x.org"}}, {}},
        // Names keep the text typed.
        {"Smith,, John <j@example.org>", {{"Smith,, John", "j@example.org"}}, {}},
        {"a@x.org,,, ,Smith, ,John <j@x.org>", {{"", "a@x.org"}, {"Smith, ,John", "j@x.org"}}, {}},
        {"\t\"\" <e@x.org>;\t<t@x.org>", {{"", "e@x.org"}, {"", "t@x.org"}}, {}},
    });
}

// Lists pasted from a mail client or a directory: each recipient of the
// forms below gets the mail with the name typed, the refusals name one
// typed entry or piece each, and an address typed in a name is named.
TEST(MailList, PastedFormsReachTheirRecipients)
{
    expectRead({
        // A name holding an "@" outside quotes.
        {"j@example.org <j@example.org>", {{"j@example.org", "j@example.org"}}, {}},
        {"'j@example.org' <j@example.org>", {{"'j@example.org'", "j@example.org"}}, {}},
        {"Bob (bob@home) <b@example.org>", {{"Bob (bob@home)", "b@example.org"}}, {},
         {"bob@home: only in the name of b@example.org"}},
        {"@bob <b@example.org>", {{"@bob", "b@example.org"}}, {}},
        {"Bob @ Home <c@example.org>", {{"Bob @ Home", "c@example.org"}}, {}},
        {"Smith, John (john@work.com) <j@example.org>; x@example.org",
         {{"Smith, John (john@work.com)", "j@example.org"}, {"", "x@example.org"}}, {},
         {"john@work.com: only in the name of j@example.org"}},
        // A quoted name holding a comma or ";" and an "@", "<" or ">".
        {"\"Smith, John (john@work.com)\" <j@example.org>", {{"Smith, John (john@work.com)", "j@example.org"}}, {},
         {"john@work.com: only in the name of j@example.org"}},
        {"\"Smith, John <js>\" <j@example.org>", {{"Smith, John <js>", "j@example.org"}}, {}},
        {"\"john@work, home\" <j@example.org>", {{"john@work, home", "j@example.org"}}, {},
         {"john@work: only in the name of j@example.org"}},
        {"\"Smith; John (john@work.com)\" <j@example.org>; c@example.org",
         {{"Smith; John (john@work.com)", "j@example.org"}, {"", "c@example.org"}}, {},
         {"john@work.com: only in the name of j@example.org"}},
        // An address in angle brackets is never a name's: the quotes around
        // it are ordinary characters.
        {"\"Bob <b@example.org>\" <c@example.org>", {{"\"Bob", "b@example.org"}, {"\"", "c@example.org"}}, {}},
        // A stray "<" or a forgotten ">" costs its own comma piece only.
        {"a@example.org, b@example.org <", {{"", "a@example.org"}}, {refusal("b@example.org <")}},
        {"Bob <b@example.org>, Carol <c@example.org", {{"Bob", "b@example.org"}}, {refusal("Carol <c@example.org")}},
        {"<a@example.org, Bob <b@example.org>", {{"Bob", "b@example.org"}}, {refusal("<a@example.org")}},
        // A folded line joins its line; its name stays with its address.
        {"\"Smith, John\"\r\n <j@example.org>", {{"Smith, John", "j@example.org"}}, {}},
        {"Ann\r\n\t<a@example.org>,\n b@example.org;\rc@example.org",
         {{"Ann", "a@example.org"}, {"", "b@example.org"}, {"", "c@example.org"}}, {}},
        // Two recipients typed without a separator: an address in angle
        // brackets is never a name's.
        {"\"Bob\\\" <b@example.org> \"Carol\" <c@example.org>",
         {{"\"Bob\\\"", "b@example.org"}, {"Carol", "c@example.org"}}, {}},
        {"\"<a@example.org> Jo\"hn <b@example.org>", {{"\"", "a@example.org"}, {"Jo\"hn", "b@example.org"}}, {}},
    });
}

TEST(MailList, OneMailbox)
{
    EXPECT_EQ(readMailbox(" Station <s@x.org> "), (Mailbox{"Station", "s@x.org"}));
    EXPECT_EQ(readMailbox("Smith, John <s@x.org>"), (Mailbox{"Smith, John", "s@x.org"}));
    EXPECT_EQ(readMailbox("s@x.org"), (Mailbox{"", "s@x.org"}));
    for (const char* none : {"", "s@x.org, t@x.org", "Station <s@x.org", "not an address", "s@x.org; t@x.org"})
        EXPECT_FALSE(readMailbox(none)) << none;
}

}  // namespace

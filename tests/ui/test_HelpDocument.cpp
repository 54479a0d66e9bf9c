// The help document shipped with the program lists every template tag the
// program knows, and no other, so the list cannot drift from the code; it
// places the main window's button bar where the window has it.
#include "publish/TagTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The tags in the first column of the tables between two marks of the text.
QSet<QString> tableTags(const QString& text, const QString& from, const QString& to)
{
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start + 1);
    QSet<QString> tags;
    if (start < 0 || end < 0)
        return tags;
    static const QRegularExpression row(QStringLiteral("<td><code>(~~[A-Z0-9!]{10}~~)</code></td>"));
    for (const auto& m : row.globalMatch(text.mid(start, end - start)))
        tags << m.captured(1);
    return tags;
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList l(set.begin(), set.end());
    l.sort();
    return l;
}

TEST(HelpDocument, ListsEveryTemplateTagOfTheProgram)
{
    // The document as the build ships it beside the program.
    const QString doc = readText(QStringLiteral(OSTREL_BUILD_DIR "/ostrel-help.html"));
    ASSERT_FALSE(doc.isEmpty());

    QSet<QString> pageTags;
    for (auto table : {publish::currentReadingTags(), publish::dayRecordTags(), publish::timePlaceTextTags()})
        for (const publish::TagDef& t : table)
            pageTags << QString::fromLatin1(t.name);
    EXPECT_EQ(pageTags.size(), 166);
    const QSet<QString> listed = tableTags(doc, QStringLiteral("<h3 id=\"tags\">"), QStringLiteral("<h3 id=\"summarytags\">"));
    EXPECT_EQ(sorted(listed - pageTags), QStringList()) << "listed, but unknown to the program";
    EXPECT_EQ(sorted(pageTags - listed), QStringList()) << "known to the program, but not listed";

    // The summary page's tags, as its resolver names them.
    const QString resolver = readText(QStringLiteral(OSTREL_SOURCE_DIR "/records/SummaryTags.cpp"));
    QSet<QString> summaryTags;
    static const QRegularExpression literal(QStringLiteral("\"(~~[A-Z0-9!]{10}~~)\""));
    for (const auto& m : literal.globalMatch(resolver))
        summaryTags << m.captured(1);
    EXPECT_EQ(summaryTags.size(), 41);
    const QSet<QString> listedSummary = tableTags(doc, QStringLiteral("<h3 id=\"summarytags\">"), QStringLiteral("<h2"));
    EXPECT_EQ(sorted(listedSummary - summaryTags), QStringList()) << "listed, but unknown to the summary page";
    EXPECT_EQ(sorted(summaryTags - listedSummary), QStringList()) << "known to the summary page, but not listed";
}

// The buttons that open the menus lie along the bottom of the main window.
TEST(HelpDocument, PlacesTheButtonBarAtTheBottomOfTheWindow)
{
    const QString doc = readText(QStringLiteral(OSTREL_BUILD_DIR "/ostrel-help.html"));
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_TRUE(doc.contains(QStringLiteral("The buttons along the bottom of the window open the menus")));
    EXPECT_FALSE(doc.contains(QStringLiteral("along the top")));
}

}  // namespace

// The template scan: its edge cases and a randomized comparison with a plain
// character-by-character scan.
#include "PublishWorld.h"

#include "platform/CodePage.h"
#include "publish/Resolver.h"
#include "publish/TemplateScan.h"

#include <gtest/gtest.h>
#include <random>

using namespace publish;

namespace {

// Values of a few windows; any other window that ends in "~~" gives "".
QByteArray fakeResolve(QByteArrayView w)
{
    if (w == QByteArrayView("~~WEBOUTTEMP~~"))
        return "12.3 \xB0" "C";
    if (w == QByteArrayView("~~WEBTIMENOW~~"))
        return "18:05:09";
    if (w == QByteArrayView("~~~~~~~~~~~~~~"))
        return "(all tildes)";
    return {};
}

// The scan the simple way: one character at a time; a "~" takes the next 13
// characters with it; at the end of the template the short window is copied.
QByteArray referenceScan(QByteArrayView t, const TagResolver& resolve)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < t.size()) {
        const char ch = t[i++];
        if (ch != '~') {
            out += ch;
            continue;
        }
        QByteArray w(1, '~');
        while (w.size() < 14 && i < t.size())
            w += t[i++];
        if (w.size() == 14 && w[12] == '~' && w[13] == '~')
            out += resolve(w);
        else
            out += w;
    }
    return out;
}

TEST(TemplateScan, EdgeCases)
{
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"Temp ~~WEBOUTTEMP~~ now", "Temp 12.3 \xB0" "C now"},
        // One "~" too many: the window does not end in "~~", and the "~" left
        // over opens a window on the text that follows.
        {"~~~WEBOUTTEMP~~ after", "~~~WEBOUTTEMP~~ after"},
        {"~~~WEBOUTTEMP~~", "~~~WEBOUTTEMP~~"},
        // A window that ends in "~~" but is no tag disappears.
        {"a~X0123456789~~b", "ab"},
        {"a~~webouttemp~~b", "ab"},
        // A home-directory link is copied with the 13 characters after its "~".
        {"<img src=\"/~user/pics/a.jpg\">", "<img src=\"/~user/pics/a.jpg\">"},
        // A tag that starts inside a window that is no tag stays plain text.
        {"~abc~~WEBOUTTEMP~~", "~abc~~WEBOUTTEMP~~"},
        // Only characters 1, 13 and 14 are tested.
        {"~~WEBTIMENOW~~~~WEBTIMENOW~~", "18:05:0918:05:09"},
        {"~~~~~~~~~~~~~~", "(all tildes)"},
        // A "~" among the last 13 characters is copied with the rest.
        {"end ~", "end ~"},
        {"end ~~WEBOUTTEMP~", "end ~~WEBOUTTEMP~"},
        {"x~~~~~~~~~~~~~", "x~~~~~~~~~~~~~"},
        {"", ""},
        {"~", "~"},
        // Line ends and 8-bit bytes are copied as they are.
        {QByteArray("a\r\nb\n\xB0\x80\x00z", 9), QByteArray("a\r\nb\n\xB0\x80\x00z", 9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expandTemplate(c.in, fakeResolve), c.out) << c.in.toStdString();
        EXPECT_EQ(referenceScan(c.in, fakeResolve), c.out) << c.in.toStdString();
    }
}

TEST(TemplateScan, AppendsToWhatIsThere)
{
    QByteArray out = "head:";
    expandTemplate("~~WEBTIMENOW~~", fakeResolve, out);
    EXPECT_EQ(out, "head:18:05:09");
}

// Random templates built from pieces that stress the window rule: runs of
// "~", tags, near-tags, binary bytes, line ends; lengths 0 to a few hundred,
// so "~" falls at every position, the last 13 included.
QByteArray randomTemplate(std::mt19937& rng)
{
    static const QByteArray pieces[] = {
        "~", "~~", "~~~", "~~~~~~~~~~~~~", "~~WEBOUTTEMP~~", "~~WEBTIMENOW~~", "~~webtimenow~~",
        "~X0123456789~~", "/~user/pics/a.jpg", "\r\n", "\n", "a", "bc", "0123456789", "\xB0", QByteArray(1, '\0'),
        "\xFF\x80", " ",
    };
    std::uniform_int_distribution<int> count(0, 40);
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray t;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        if (byte(rng) < 16)
            t += char(byte(rng));
        else
            t += pieces[pick(rng)];
    }
    return t;
}

TEST(TemplateScan, RandomTemplatesMatchThePlainScan)
{
    std::mt19937 rng(19);
    for (int i = 0; i < 30000; ++i) {
        const QByteArray t = randomTemplate(rng);
        ASSERT_EQ(expandTemplate(t, fakeResolve), referenceScan(t, fakeResolve)) << t.toHex().toStdString();
    }
}

TEST(TemplateScan, RandomTemplatesWithTheRealTags)
{
    PublishLocale locale;
    PublishWorld world;
    const TagContext c = world.context();
    TagCache cache(c);
    auto direct = [&](QByteArrayView w) { return platform::toCodePage(resolvtag(c, QString::fromLatin1(w))); };
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tag(0, tagCount() - 1);
    for (int i = 0; i < 3000; ++i) {
        QByteArray t = randomTemplate(rng);
        t.insert(t.size() / 2, tagName(tag(rng)));
        ASSERT_EQ(expandTemplate(t, std::ref(cache)), referenceScan(t, direct)) << t.toHex().toStdString();
    }
}

}  // namespace

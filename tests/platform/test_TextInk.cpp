// The ink measure read from a layout's glyphs never says a text fits where
// the line edit's own measure (QFontMetrics::boundingRect) finds it taller,
// and it lets the value boxes' usual texts through.
#include "platform/TextInk.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Laid out as a value box lays out its text: one line, left to right.
std::unique_ptr<QTextLayout> laid(const QString& text, const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    QTextOption o = layout->textOption();
    o.setTextDirection(Qt::LeftToRight);
    o.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(o);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

std::vector<QFont> fonts()
{
    std::vector<QFont> out;
    const QFont app = QApplication::font();
    out.push_back(app);
    QFont f = app;
    f.setBold(true);
    out.push_back(f);
    f = app;
    f.setItalic(true);
    out.push_back(f);
    for (int points : {6, 13, 20, 31}) {
        f = app;
        f.setPointSize(points);
        out.push_back(f);
    }
    for (const char* family : {"DejaVu Serif", "DejaVu Sans Mono", "Lato"}) {
        f = app;
        f.setFamily(QString::fromLatin1(family));
        out.push_back(f);
    }
    return out;
}

// Texts the windows show, and some that reach above or below the line.
const char* const Plain[] = {"",
                             " ",
                             "+14.8 \u00B0C",
                             "-3.5 \u00B0F",
                             "1013.2 hPa",
                             "29.92 inHg",
                             "12.5 km/h",
                             "17.3 km/h, 250\u00B0 at 15:25",
                             "100 %",
                             "15:04:59",
                             "Tuesday 15 December 2026",
                             "Falling rapidly now",
                             "NNW",
                             "tab\there",
                             "  spaced  "};
const char* const Tall[] = {"\u01FA\u00C5\u0202|gj\u0177\u0219", "\u1EA0\u0301\u0323", "x\u0302\u0302\u0302",
                            "\u222B\u2211", "a\u05E9\u05DC\u05D5\u05DD", "\u4E2D\u6587", "\u00C5\u00D1"};

TEST(TextInk, NeverFitsWhatTheLineEditMeasuresTaller)
{
    std::vector<std::pair<const char*, bool>> texts;  // text, one the windows show
    for (const char* text : Plain)
        texts.emplace_back(text, true);
    for (const char* text : Tall)
        texts.emplace_back(text, false);
    for (const QFont& font : fonts()) {
        const QFontMetrics fm(font);
        for (const auto& [text, plain] : texts) {
            const QString t = QString::fromUtf8(text);
            SCOPED_TRACE(testing::Message() << text << " in " << font.toString().toStdString());
            const auto layout = laid(t, font);
            const int measured = fm.boundingRect(t).height();
            // Never a bound below the line edit's own measure...
            EXPECT_FALSE(inkSurelyWithin(*layout, measured - 1));
            // ...and the windows' texts that fit the font's line pass.
            if (plain && measured <= fm.height()) {
                EXPECT_TRUE(inkSurelyWithin(*layout, fm.height()));
            }
        }
    }
}

TEST(TextInk, TellsTallGlyphsFromTheFontsLine)
{
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    const QString tall = QString::fromUtf8("\u01FA\u00C5\u0202|gj\u0177\u0219");
    ASSERT_GT(fm.boundingRect(tall).height(), fm.height());
    EXPECT_FALSE(inkSurelyWithin(*laid(tall, font), fm.height()));
    EXPECT_TRUE(inkSurelyWithin(*laid(QStringLiteral("+14.8 \u00B0C"), font), fm.height()));
}

}  // namespace

#include "graphs/KeptTexts.h"

#include "graphs/GraphCanvas.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace graphs {
namespace {

// The painter places glyphs in 1/64 pixels, cut towards zero: a line drawn
// from the point so cut, less its ascent (itself in 1/64 pixels), lands
// exactly where drawText puts the baseline.
double inSixtyFourths(double v)
{
    return std::trunc(v * 64) / 64;
}

std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font, QPainter& painter)
{
    // In the font as the painter takes it for its device (its resolution).
    auto layout = std::make_unique<QTextLayout>(text, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(painter.layoutDirection());  // as drawText takes it
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);  // from `at` in either direction
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

}  // namespace

QFont KeptTexts::panelFont(double pixelSize)
{
    const int key = std::max(1, int(std::lround(pixelSize)));
    for (const auto& [size, font] : fonts_)
        if (size == key)
            return font;
    if (fonts_.size() >= 16)
        fonts_.clear();  // many sizes: the window was resized again and again
    fonts_.emplace_back(key, graphs::panelFont(pixelSize));
    return fonts_.back().second;
}

void KeptTexts::draw(QPainter& painter, QPointF at, const QString& text, const QFont& font)
{
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;  // drawText draws nothing either
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    auto kept = std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) {
        return t.direction == direction && t.dpi == dpi && t.text == text && t.font == font;
    });
    if (kept == texts_.end()) {
        texts_.push_back({text, font, direction, dpi, laidOut(text, font, painter)});
        kept = texts_.end() - 1;
    }
    kept->used = true;
    const QTextLine line = kept->layout->lineAt(0);
    line.draw(&painter, QPointF(inSixtyFourths(at.x()), inSixtyFourths(at.y()) - line.ascent()));
}

void KeptTexts::forgetUnused()
{
    std::erase_if(texts_, [](const Text& t) { return !t.used; });
    for (Text& t : texts_)
        t.used = false;
}

}  // namespace graphs

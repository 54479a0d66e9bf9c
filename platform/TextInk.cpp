#include "platform/TextInk.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QtMath>

#include <algorithm>

bool inkSurelyWithin(const QTextLayout& layout, int height)
{
    if (layout.lineCount() < 1)
        return false;
    const QTextLine line = layout.lineAt(0);
    // Glyph runs place their glyphs on the line's baseline.
    const qreal baseline = line.y() + line.ascent();
    qreal top = 0, bottom = 0;  // from the baseline, downwards positive
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        // The measure starts each font's run at that font's line.
        top = std::min(top, -font.ascent());
        bottom = std::max(bottom, font.descent());
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
            const QRectF ink = font.boundingRect(glyphs[i]);
            const qreal y = at[i].y() - baseline;
            top = std::min(top, y + ink.top());
            bottom = std::max(bottom, y + ink.bottom());
        }
    }
    // Measured in whole pixels, rounded, as the line edit's measure is.
    return qRound(bottom - top) <= height;
}

#pragma once
// How tall a laid-out line's ink is, as a line edit measures it when it
// centres its text (QFontMetrics::boundingRect of the text, never shorter
// than the font's line): read from the glyphs the layout already holds
// instead of shaping the text once more.
#include <QTextLayout>

// True when the text on the layout's first line is surely no taller than
// `height` by that measure: its glyphs' boxes, with each font's ascent and
// descent, span at most `height` once rounded to whole pixels. False says
// only "measure it the usual way".
bool inkSurelyWithin(const QTextLayout& layout, int height);

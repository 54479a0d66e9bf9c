#pragma once
// The graph panels' label texts and fonts kept from one redraw to the next.
// Most labels come back unchanged each minute: a kept text is shaped once
// and only its glyphs are drawn again; a kept font is looked up in the font
// database once. A kept text draws, pixel for pixel, what
// QPainter::drawText(baseline point, text) draws in its font.
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace graphs {

class KeptTexts {
public:
    // panelFont(pixelSize), kept.
    QFont panelFont(double pixelSize);
    // Draws text in font with the left end of its baseline at `at`, in
    // the painter's layout direction.
    void draw(QPainter& painter, QPointF at, const QString& text, const QFont& font);
    // Lets go of the texts not drawn since the last call (a redraw's end).
    void forgetUnused();

private:
    struct Text {
        QString text;
        QFont font;
        Qt::LayoutDirection direction;
        int dpi;
        std::unique_ptr<QTextLayout> layout;
        bool used = true;
    };
    std::vector<std::pair<int, QFont>> fonts_;
    std::vector<Text> texts_;
};

}  // namespace graphs

#pragma once
// Pictures of what a widget draws, remembered with the pixels they were drawn
// on. Drawing the same thing (the same key) on the same pixels again copies
// the picture instead, which gives exactly what drawing would give: a value
// box's rounded frame, a gauge or a lamp then costs a copy, not the stroking
// of antialiased curves. Only a painter that paints on an image without
// scaling or see-through painting can take a picture; on any other the
// caller's drawing runs as it is.
#include <QCache>
#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

class PictureMemo {
public:
    // Keeps pictures (and the pixels they were drawn on) of at most this many
    // bytes in all, the least recently used going first.
    explicit PictureMemo(qsizetype bytes) : pictures_(bytes) {}

    // Draws on painter at rect what draw(QPainter& picture, QRect at (0, 0))
    // draws there, which stays inside that rect; fields: everything the
    // drawing depends on besides the size and the pixels beneath.
    template <class Draw>
    void draw(QPainter& painter, const QRect& rect, std::vector<quint64> fields, Draw&& draw)
    {
        std::optional<Key> key = keyOf(painter, rect, std::move(fields));
        if (!key) {
            draw(painter, rect);
            return;
        }
        if (const QImage* picture = pictures_.object(*key)) {
            put(painter, rect.topLeft(), *picture);
            return;
        }
        auto* made = new QImage(key->beneath);
        ++drawn_;
        {
            QPainter p(made);
            p.setRenderHints(painter.renderHints());
            p.setFont(painter.font());
            p.setLayoutDirection(painter.layoutDirection());
            draw(p, QRect(QPoint(0, 0), rect.size()));
        }
        put(painter, rect.topLeft(), *made);
        // Both pictures count; one too large to keep is deleted at once.
        const qsizetype bytes = made->sizeInBytes() + key->beneath.sizeInBytes();
        pictures_.insert(*std::move(key), made, bytes);
    }

    // The picture of what draw(QPainter& picture, QRect at (0, 0)) draws on
    // size pixels all of one opaque colour (beneath, the pixel's word in
    // format, a 32-bit format): kept under the fields, the colour, the size
    // and the format, so no pixel is copied to find it. Drawn with a fresh
    // painter.
    template <class Draw>
    QImage onEven(QRgb beneath, QSize size, QImage::Format format, std::vector<quint64> fields, Draw&& draw)
    {
        Key key = evenKey(beneath, size, format, std::move(fields));
        if (const QImage* picture = pictures_.object(key))
            return *picture;
        auto* made = new QImage(size, format);
        made->fill(uint(beneath));  // the word itself, in any of the 32-bit formats
        ++drawn_;
        {
            QPainter p(made);
            draw(p, QRect(QPoint(0, 0), size));
        }
        QImage out = *made;  // shares the pixels; one too large to keep is deleted at once
        pictures_.insert(std::move(key), made, made->sizeInBytes());
        return out;
    }

    // How many pictures were drawn since the start (the others were copies).
    int drawn() const { return drawn_; }

    struct Key {
        std::vector<quint64> fields;
        QImage beneath;   // null when one colour: the fields end with size, format, colour
        size_t hash = 0;  // of the fields, the size and a row of the pixels beneath (one colour: the fields)
        bool operator==(const Key& o) const;
    };

private:
    static std::optional<Key> keyOf(const QPainter& painter, const QRect& rect, std::vector<quint64> fields);
    static Key evenKey(QRgb beneath, QSize size, QImage::Format format, std::vector<quint64> fields);
    static void put(QPainter& painter, QPoint at, const QImage& picture);

    QCache<Key, QImage> pictures_;
    int drawn_ = 0;
};

inline size_t qHash(const PictureMemo::Key& k, size_t seed = 0)
{
    return seed ^ k.hash;
}

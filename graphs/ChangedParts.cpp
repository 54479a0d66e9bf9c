#include "graphs/ChangedParts.h"

#include <algorithm>
#include <cstring>

namespace graphs {
namespace {

bool differ(const quint32* a, const quint32* b, int from, int to)
{
    return from < to && std::memcmp(a + from, b + from, size_t(to - from) * sizeof(quint32)) != 0;
}

}  // namespace

QRegion changedParts(const QImage& shown, const QImage& next)
{
    const QRegion whole(next.rect());
    if (shown.size() != next.size() || shown.format() != next.format() || next.depth() != 32)
        return whole;
    const int width = next.width();
    QRegion changed;
    for (int top = 0; top < next.height(); top += ChangedBandRows) {
        const int bottom = std::min(top + ChangedBandRows, next.height());
        int left = width, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* a = reinterpret_cast<const quint32*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const quint32*>(next.constScanLine(y));
            // Only a pixel outside the band's changed columns so far can
            // widen them: those columns are compared whole first, and
            // searched pixel by pixel only when they differ.
            if (differ(a, b, 0, left)) {
                int x = 0;
                while (a[x] == b[x])
                    ++x;
                left = x;
            }
            if (differ(a, b, std::max(right + 1, left), width)) {
                int z = width - 1;
                while (a[z] == b[z])
                    --z;
                right = z;
            }
        }
        if (right >= left)
            changed += QRect(left, top, right - left + 1, bottom - top);
    }
    return changed;
}

}  // namespace graphs

#include "platform/SidewaysRoom.h"

#include "platform/TextFit.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// No sentence goes narrower than this share of what it needs.
constexpr qreal LeastShare = 0.5;

}  // namespace

void spareSidewaysScroll(QScrollArea& scroll, const QList<QLineEdit*>& sentences)
{
    QList<QPointer<QLineEdit>> boxes(sentences.begin(), sentences.end());
    auto share = std::make_shared<qreal>(1.0);
    // The horizontal bar's range is the width the contents lack. The
    // widest sentence box sets how much a share of width is; each step only
    // narrows, so the layout settles.
    QObject::connect(scroll.horizontalScrollBar(), &QScrollBar::rangeChanged, &scroll,
                     [boxes, share](int, int lacking) {
                         if (lacking <= 0)
                             return;
                         int widest = 0;
                         for (const QLineEdit* b : boxes)
                             if (b)
                                 widest = std::max(widest, fittedWidth(*b));
                         if (widest <= 0)
                             return;
                         const qreal next = *share - qreal(lacking) / widest;
                         if (next < LeastShare)
                             return;
                         *share = next;
                         for (QLineEdit* b : boxes)
                             if (b)
                                 setWidthShare(*b, next);
                     });
}

}  // namespace platform

#include "platform/ScreenFit.h"

#include "platform/AccessibleNames.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Sizes the dialog each time it is shown: its contents may have changed
// since (texts, hidden rows), and so may the screen it opens on.
class ScreenFit final : public QObject {
public:
    ScreenFit(QDialog& dialog, QWidget* body, QScrollArea* scroll)
        : QObject(&dialog), dialog_(dialog), body_(body), scroll_(scroll)
    {
        dialog.installEventFilter(this);
    }

    void fit()
    {
        if (QLayout* l = body_->layout())
            l->activate();
        // The limits the contents' layout sets (a fixed-size layout sets both).
        const QSize least = body_->minimumSizeHint().expandedTo(body_->minimumSize());
        const QSize most = body_->maximumSize().expandedTo(least);
        // Opens at the size it was given (never below its least), else at the
        // size its contents ask for.
        const QSize wanted = dialog_.testAttribute(Qt::WA_Resized) ? dialog_.size()
                                                                    : body_->sizeHint();
        const QSize room = windowRoom(dialog_);
        QSize size = wanted.expandedTo(least).boundedTo(most).boundedTo(room);
        QSize limit = most;
        // A scroll bar takes its breadth from the other direction.
        const int bar = dialog_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        if (size.height() < least.height()) {
            size.setWidth(std::min(std::max(size.width(), least.width() + bar), room.width()));
            limit.setWidth(std::min(limit.width() + bar, QWIDGETSIZE_MAX));
        }
        if (size.width() < least.width()) {
            size.setHeight(std::min(std::max(size.height(), least.height() + bar), room.height()));
            limit.setHeight(std::min(limit.height() + bar, QWIDGETSIZE_MAX));
        }
        dialog_.setMinimumSize(least.boundedTo(room));
        dialog_.setMaximumSize(limit);
        dialog_.resize(size);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == &dialog_ && e->type() == QEvent::Show && !e->spontaneous())
            fit();
        return false;
    }

private:
    QDialog& dialog_;
    QWidget* body_;
    QScrollArea* scroll_;
};

}  // namespace

QSize windowRoom(const QWidget& w)
{
    const QScreen* s = w.screen();
    if (!s)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return (s->availableGeometry().size() - WindowFrameAllowance).expandedTo(QSize(1, 1));
}

void scrollWhenLargerThanScreen(QDialog& dialog, QWidget* body)
{
    // Measured as shown: polished by the style, with the margins the
    // contents had as the window's own layout.
    dialog.ensurePolished();
    if (QLayout* l = body->layout()) {
        const QStyle* s = dialog.style();
        l->setContentsMargins(s->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog),
                              s->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &dialog),
                              s->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog),
                              s->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &dialog));
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The area only frames the contents: the focus goes to their first
    // field, never to the area itself (a stop that shows nothing).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    nameAs(scroll, QStringLiteral("Window contents"));  // and its bars
    auto* frame = new QVBoxLayout(&dialog);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    (new ScreenFit(dialog, body, scroll))->fit();
}

}  // namespace platform

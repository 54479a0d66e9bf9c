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
    ScreenFit(QDialog& dialog, QWidget* body, QScrollArea* scroll, QWidget* buttons)
        : QObject(&dialog), dialog_(dialog), body_(body), scroll_(scroll), buttons_(buttons)
    {
        dialog.installEventFilter(this);
    }

    void fit()
    {
        if (QLayout* l = body_->layout())
            l->activate();
        // The row of buttons under the scrolled contents keeps its height.
        int below = 0;
        QSize least = body_->minimumSizeHint().expandedTo(body_->minimumSize());
        if (buttons_) {
            if (QLayout* l = buttons_->layout())
                l->activate();
            below = buttons_->sizeHint().height();
            least.setWidth(std::max(least.width(), buttons_->minimumSizeHint().width()));
        }
        // The limits the contents' layout sets (a fixed-size layout sets both).
        const QSize most = body_->maximumSize().expandedTo(least);
        // Opens at the size it was given (never below its least), else at the
        // size its contents ask for.
        const QSize wanted = dialog_.testAttribute(Qt::WA_Resized) ? dialog_.size() - QSize(0, below)
                                                                    : body_->sizeHint();
        // The room the screen leaves the scrolled contents.
        const QSize room = (windowRoom(dialog_) - QSize(0, below)).expandedTo(QSize(1, 1));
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
        const auto withButtons = [below](QSize s) {
            return QSize(s.width(), std::min(s.height() + below, QWIDGETSIZE_MAX));
        };
        dialog_.setMinimumSize(withButtons(least.boundedTo(room)));
        dialog_.setMaximumSize(withButtons(limit));
        dialog_.resize(withButtons(size));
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
    QWidget* buttons_;
};

}  // namespace

QSize windowRoom(const QWidget& w)
{
    const QScreen* s = w.screen();
    if (!s)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return (s->availableGeometry().size() - WindowFrameAllowance).expandedTo(QSize(1, 1));
}

void scrollWhenLargerThanScreen(QDialog& dialog, QWidget* body, QWidget* buttons)
{
    // Measured as shown: polished by the style, with the margins the
    // contents had as the window's own layout; the buttons under them keep
    // the margins of the window's sides and bottom, and the spacing above
    // them that they had in it.
    dialog.ensurePolished();
    const QStyle* s = dialog.style();
    const int left = s->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog);
    const int top = s->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &dialog);
    const int right = s->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
    const int bottom = s->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &dialog);
    if (QLayout* l = body->layout())
        l->setContentsMargins(left, top, right, buttons ? std::max(l->spacing(), 0) : bottom);
    if (QLayout* l = buttons ? buttons->layout() : nullptr)
        l->setContentsMargins(left, 0, right, bottom);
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
    frame->setSpacing(0);
    frame->addWidget(scroll);
    if (buttons) {
        // Placed again after the contents (which the scroll area took last),
        // so the buttons follow them in the tab order.
        buttons->setParent(nullptr);
        frame->addWidget(buttons);
    }
    (new ScreenFit(dialog, body, scroll, buttons))->fit();
}

}  // namespace platform

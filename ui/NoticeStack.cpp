#include "ui/NoticeStack.h"

#include "ui/BalloonWindow.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

QString noticeOf(const BalloonNotice& n)
{
    return n.anchor + QLatin1Char('\n') + n.title + QLatin1Char('\n') + n.text;
}

// Runs again() once the window it watches is on the screen (a desktop puts
// a window it maps on top, after the show that asked for it), or drops it
// when the window is hidden first.
class WhenExposed : public QObject {
public:
    WhenExposed(QWindow* w, std::function<void()> again) : QObject(w), again_(std::move(again))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const bool exposed = e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed();
        if (exposed)
            again_();
        if (exposed || e->type() == QEvent::Hide)
            deleteLater();
        return false;
    }

private:
    std::function<void()> again_;
};

}  // namespace

void NoticeStack::place(BalloonWindow* window, const BalloonNotice& n)
{
    const QString notice = noticeOf(n);
    ++raises_;
    // The row of raises it goes on with: the one on show (in this window,
    // a repeated notice's, or another), else a repeated notice's earlier one.
    qint64 first = raises_;
    const auto onShow = std::find_if(stack_.cbegin(), stack_.cend(), [&notice](const Shown& s) {
        return s.window && s.window->isVisible() && s.notice == notice;
    });
    const auto earlier = std::find_if(repeated_.cbegin(), repeated_.cend(),
                                      [&notice](const std::pair<QString, qint64>& r) { return r.first == notice; });
    if (onShow != stack_.cend())
        first = onShow->first;
    else if (n.reuse && earlier != repeated_.cend())
        first = earlier->second;
    if (n.reuse) {
        repeated_.removeIf([&notice](const std::pair<QString, qint64>& r) { return r.first == notice; });
        if (repeated_.size() >= WindowSystem::KeptNotices)
            repeated_.removeFirst();
        repeated_.append({notice, first});
    }
    stack_.removeIf([window](const Shown& s) { return !s.window || s.window == window; });
    // Under the first notice on show raised after its row began.
    qsizetype at = stack_.size();
    for (qsizetype i = 0; i < stack_.size(); ++i)
        if (stack_[i].window->isVisible() && stack_[i].first > first) {
            at = i;
            break;
        }
    stack_.insert(at, {window, notice, first});
}

void NoticeStack::raise(qsizetype from) const
{
    for (qsizetype i = from; i < stack_.size(); ++i)
        if (stack_[i].window && stack_[i].window->isVisible())
            stack_[i].window->raise();
}

void NoticeStack::raiseFrom(BalloonWindow* window)
{
    for (qsizetype i = 0; i < stack_.size(); ++i)
        if (stack_[i].window == window) {
            raise(i);
            // A window the desktop has yet to put on the screen goes on top
            // when it does: those above it are raised again then.
            QWindow* shown = window->windowHandle();
            if (shown && !shown->isExposed() && i + 1 < stack_.size())
                new WhenExposed(shown, [this, window = QPointer<BalloonWindow>(window)] {
                    if (window)
                        raiseFrom(window);
                });
            return;
        }
}

bool NoticeStack::raiseAll() const
{
    raise(0);
    return std::any_of(stack_.cbegin(), stack_.cend(), [](const Shown& s) { return s.window && s.window->isVisible(); });
}

#pragma once
#include <QPixmap>
#include <QString>

#include <functional>

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry };

// Every message box of the program goes through this interface, so tests can
// answer them from a script and check what was shown.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box that asks: shown until the user answers, for a click that wants
    // its answer at once.
    virtual MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon,
                           const QString& title) = 0;
    // A box that asks, for a job or a timer: it is opened and this returns
    // at once; answered gets the user's answer once it is given. Here (a
    // scripted box) it is shown and answered at once.
    virtual void ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                     std::function<void(MsgResult)> answered)
    {
        const MsgResult answer = show(text, buttons, icon, title);
        if (answered)
            answered(answer);
    }
    // Whether a person sees the boxes and answers them (false: the program
    // runs headless, and a box's answer is the one that changes nothing).
    virtual bool personAnswers() const { return true; }
    // A box that tells, with OK, the same way; closed runs once the user has
    // closed it.
    void tell(const QString& text, MsgIcon icon, const QString& title, std::function<void()> closed = {})
    {
        ask(text, MsgButtons::OK, icon, title, [closed = std::move(closed)](MsgResult) {
            if (closed)
                closed();
        });
    }
};

// A message box's icon of size logical pixels at a device pixel ratio: the
// icon theme's, else drawn here (the style's own is a small picture, blurred
// when a HiDPI screen scales it up). Null for MsgIcon::None.
QPixmap messageBoxIcon(MsgIcon icon, int size, qreal ratio);

class QtMessageBoxes final : public MessageBoxes {
public:
    MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override;
    void ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
             std::function<void(MsgResult)> answered) override;
};

// The answer that keeps the user's data as it is, for a box no person
// answers: OK where OK is all it offers, else Cancel, or No.
MsgResult safeAnswer(MsgButtons buttons);

// The boxes of a program no person watches (run headless on a hidden
// display): no box opens. As each one would open, its title and words, as
// one line (its lines joined by " / "), go to tell (the program writes it to
// standard error and its program log); a box that asks gets the answer that
// changes nothing (safeAnswer), which the line names; the asking kind (ask)
// gets it from the event loop, as from a box a person closed.
class HeadlessMessageBoxes final : public MessageBoxes {
public:
    explicit HeadlessMessageBoxes(std::function<void(const QString& line)> tell);
    MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override;
    void ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
             std::function<void(MsgResult)> answered) override;
    bool personAnswers() const override { return false; }

private:
    std::function<void(const QString&)> tell_;
};

}  // namespace platform

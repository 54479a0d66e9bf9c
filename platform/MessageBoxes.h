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
    // A box that tells, with OK, for a job or a timer: it is opened and this
    // returns at once; closed runs once the user has closed it. Here (a
    // scripted box) it is shown and closed at once.
    virtual void tell(const QString& text, MsgIcon icon, const QString& title, std::function<void()> closed = {})
    {
        show(text, MsgButtons::OK, icon, title);
        if (closed)
            closed();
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
    void tell(const QString& text, MsgIcon icon, const QString& title, std::function<void()> closed = {}) override;
};

}  // namespace platform

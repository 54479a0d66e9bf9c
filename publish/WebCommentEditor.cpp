/*
 * The two web comment editor windows share one class, told apart by the Form they are built with.
 * The text box is bound to WebComment or WebComment2 in the settings: each keystroke goes straight
 * into that setting. "Clear" empties the setting and reloads the box from it. "Done" stores the
 * empty-comment marker for a blank box, writes the settings file and hides the window. refresh()
 * copies the setting back into the box, so the box follows changes made through the free
 * functions.
 */
#include "publish/WebCommentEditor.h"

#include "core/ConfigWriter.h"
#include "core/UtilityModules.h"
#include "platform/DialogWindow.h"
#include "platform/EventPump.h"

#include <QHBoxLayout>
#include "platform/AccessibleNames.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct EditorTexts {
    const char* caption;
    const char* label;
};

// Any editor other than OstrelComment2 gets the first comment's caption and label.
EditorTexts textsOf(Form editor)
{
    if (editor == Form::OstrelComment2)
        return {"Ostrel \"Comment 2\" web tag",
                "Text entered in the box below will appear on your web page if the ~~WEBCOMENT2~~ tag is used"};
    return {"Ostrel \"Comment\" web tag",
            "Text entered in the box below will appear on your web page if the ~~WEBCOMMENT~~ tag is used"};
}

class WebCommentEditor final : public DialogWindow {
public:
    WebCommentEditor(const CommentEditorContext& c, Form editor)
        : DialogWindow(c.windows, editor), c_(c), editor_(editor)
    {
        const EditorTexts t = textsOf(editor);
        setWindowTitle(QString::fromLatin1(t.caption));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
        auto* label = new QLabel(QString::fromLatin1(t.label));
        label->setObjectName(QStringLiteral("Label1"));
        label->setWordWrap(true);
        box_ = new QLineEdit;
        box_->setObjectName(QStringLiteral("txtComment"));
        box_->setMinimumWidth(440);
        platform::nameAfter(box_, label);
        auto* done = new QPushButton(QStringLiteral("Done"));
        done->setObjectName(QStringLiteral("Command2"));
        done->setDefault(true);
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        clear->setObjectName(QStringLiteral("Command1"));
        clear->setAutoDefault(false);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(clear);
        buttons->addWidget(done);
        setEscapeButton(done);
        auto* outer = new QVBoxLayout(this);
        outer->addWidget(label);
        outer->addWidget(box_);
        outer->addLayout(buttons);

        // textEdited fires only on the user's typing, not on setText, so refresh() does not echo a
        // write back into the setting.
        connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) { commentBox(c_, editor_) = text; });
        connect(clear, &QPushButton::clicked, this, [this] {
            OstrelComment_Command1_Click(c_, editor_);
            // The click handler cleared the setting, not the widget, so the box must be reloaded
            // to show the empty text.
            refresh();
            box_->setFocus();
            platform::afterEvent();
        });
        connect(done, &QPushButton::clicked, this, [this] {
            OstrelComment_Command2_Click(c_, editor_);
            platform::afterEvent();
        });
        refresh();
    }

    void refresh() override
    {
        const QString& text = commentBox(c_, editor_);
        // Comparing first keeps the user's cursor position, which setText would reset, when the
        // setting already matches the box.
        if (box_->text() != text)
            box_->setText(text);
    }

private:
    CommentEditorContext c_;
    Form editor_;
    QLineEdit* box_ = nullptr;
};

}  // namespace

QString& commentBox(CommentEditorContext& c, Form editor)
{
    WebCommentSettings& s = c.settings.comments;
    // Any Form other than OstrelComment2 maps to WebComment, so a wrong Form still edits a real
    // setting.
    return editor == Form::OstrelComment2 ? s.WebComment2 : s.WebComment;
}

void OstrelComment_Command1_Click(CommentEditorContext& c, Form editor)
{
    ModPlaySound::Click();
    commentBox(c, editor).clear();
}

void OstrelComment_Command2_Click(CommentEditorContext& c, Form editor)
{
    ModPlaySound::Click();
    QString& box = commentBox(c, editor);
    if (box.isEmpty())
        box = kEmptyComment;
    // The marker is set before the write, so the file holds "<!--empty-->" rather than a blank
    // value.
    WrtCfg(c.IniFile, c.settings, c.policy, c.fields);
    c.windows.hide(editor);
}

QWidget* newWebCommentEditor(const CommentEditorContext& c, Form editor)
{
    return new WebCommentEditor(c, editor);
}

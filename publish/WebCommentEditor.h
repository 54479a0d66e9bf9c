#pragma once
// Form OstrelComment.
// The two web comment editors, OstrelComment and OstrelComment2: the user
// types the free texts that ~~WEBCOMMENT~~ and ~~WEBCOMENT2~~ put into pages
// and mails. Each box is the live store of its comment (the settings'
// WebComment, WebComment2): the tags read what it holds. "<!--empty-->" is
// the stored form of an empty comment.
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/ErrorPolicy.h"
#include "core/Settings.h"
#include "platform/WindowSystem.h"

class QWidget;

struct CommentEditorContext {
    WindowSystem& windows;
    const clsIniFile& IniFile;
    ProgramSettings& settings;  // settings.comments: the two boxes
    const ErrorPolicyHost& policy;  // no settings write after a fatal error
    MainFields& fields;         // what the settings writer keeps beside the settings
};

inline const QString kEmptyComment = QStringLiteral("<!--empty-->");

// The box of the editor (Form::OstrelComment or Form::OstrelComment2).
QString& commentBox(CommentEditorContext& c, Form editor);

// "Clear": the click, and the box emptied (the window gives it the focus).
void OstrelComment_Command1_Click(CommentEditorContext& c, Form editor);

// "Done": the click; an empty box takes "<!--empty-->"; the [Main] section is
// written from the live settings, this box included; the editor is hidden.
void OstrelComment_Command2_Click(CommentEditorContext& c, Form editor);

// The editor's window (Form::OstrelComment or Form::OstrelComment2).
QWidget* newWebCommentEditor(const CommentEditorContext& c, Form editor);

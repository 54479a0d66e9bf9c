#pragma once
// Form frmAbout.
// The about window: the product, its version and build from the settings
// file's version stamp, and three sentences with links (latest version,
// author, support forum) opened with the desktop's default handler; a
// sentence whose address is not published is left out. Its Close button
// unloads it; the next About command loads it again.
#include "core/Controls.h"
#include "core/IniFile.h"
#include "platform/WindowSystem.h"

#include <QString>

class QWidget;

struct AboutLink {
    QString Caption;      // the target, shown as the link's text
    bool isLink = false;  // false: no address is published, the caption is plain text
    Rgb ForeColor = colors::Green;
    bool Underline = false;
    bool tracking = false;  // the pointer is over the link
};

enum class AboutLinkId { lblUrl, lblEmail, lblForum };

struct AboutWindowModel {
    QString Label3;  // "Version 2.02"
    QString Label4;  // "Build 251003"
    AboutLink lblUrl, lblEmail, lblForum;
    AboutLink& link(AboutLinkId id)
    {
        return id == AboutLinkId::lblUrl ? lblUrl : id == AboutLinkId::lblEmail ? lblEmail : lblForum;
    }
};

// What the about window works on.
struct AboutContext {
    WindowSystem& windows;
    const clsIniFile& IniFile;  // [Main] Version
    AboutWindowModel& about;
};

// Loading the window: the version and build from [Main] Version, the links
// at their start colours.
void frmAbout_Form_Load(AboutContext& p);
// "Close": click, and the window is unloaded.
void frmAbout_Command1_Click(AboutContext& p);
// The pointer moves onto a link: green and underlined.
void frmAbout_link_MouseMove(AboutContext& p, AboutLinkId id);
// The pointer leaves a link: yellow, not underlined.
void frmAbout_link_Leave(AboutContext& p, AboutLinkId id);
// A click on a link: yellow, not underlined, and its target opened. Labels
// that are plain text (no published address) do nothing.
void frmAbout_link_Click(AboutContext& p, AboutLinkId id);
// What a click opens: the caption, or for the e-mail link "mailto:" + the
// caption + "?SUBJECT=Ostrel: ".
QString frmAbout_linkTarget(const AboutLink& link, AboutLinkId id);

QWidget* newFrmAbout(AboutContext& p);

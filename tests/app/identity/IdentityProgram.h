#pragma once
// The program of the identity run as app/main.cpp makes it: the real windows
// (offscreen), the program object, the main window's commands and the
// program's entry, on a scripted serial port; and its orderly exit. The
// program folder gets its settings and the templates once, before the first
// start: a page, a WML page and a text file holding every tag of the tag
// table, and a summary page template holding every summary tag.
#include "support/FakeCommPort.h"

#include "app/Program.h"
#include "platform/InstanceLock.h"

#include <QString>
#include <functional>
#include <memory>

class DesktopWindows;

namespace identity {

struct FolderSettings {
    QString weatherNetHost;  // "127.0.0.1:port" of the upload servers
    QString localPath;       // the local save's folder
};

// Writes Ostrel.ini and the templates into the program folder.
void prepareFolder(const QString& folder, const FolderSettings& s);

class IdentityProgram {
public:
    // onNotice sees every notice the program raises, from its start on.
    explicit IdentityProgram(std::function<void(const BalloonNotice&)> onNotice);
    ~IdentityProgram();

    Program& p() { return *program_; }
    DesktopWindows& desktop() { return *desktop_; }
    FakeCommPort& port() { return *port_; }
    QWidget* window(Form f) const;

    // Exit through the Exit command (normal) or the desktop closing the
    // window (forced).
    void exit(bool normal);

private:
    std::unique_ptr<Program> program_;
    DesktopWindows* desktop_ = nullptr;
    FakeCommPort* port_ = nullptr;
    std::unique_ptr<platform::InstanceLock> lock_;
};

}  // namespace identity

#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Starts other programs. A program is always started with an argument list,
// never through a shell command line.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts program with args and does not wait for it.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    // Opens a file or a web address with the desktop's default handler.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
};

class DesktopLauncher final : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openDocument(const QString& pathOrUrl) override;
};

}  // namespace platform

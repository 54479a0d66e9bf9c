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
    // The program openDocument starts for a file, as a person would name it,
    // and the package that installs it (Debian's).
    virtual QString documentOpener() const { return QStringLiteral("xdg-open"); }
    QString documentOpenerPackage() const { return QStringLiteral("xdg-utils"); }
    // Starts program with args in workingDir (empty: the current folder), its
    // standard input, output and error on the null device, and does not wait
    // for it. Doubles that only record starts see it as a startProgram.
    virtual bool startProgramDetachedSilent(const QString& program, const QStringList& args,
                                            const QString& workingDir = {})
    {
        return startProgram(program, args);
    }
};

class DesktopLauncher final : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgramDetachedSilent(const QString& program, const QStringList& args,
                                    const QString& workingDir = {}) override;
};

}  // namespace platform

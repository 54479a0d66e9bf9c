#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// Starts other programs. A program is always started with an argument list,
// never through a shell command line.
class Launcher {
public:
    // Told when an opener that started did not open the document, with why in
    // words, e.g. "xdg-open ended with status 3". Called later, from the event
    // loop, at most once.
    using OpenFailed = std::function<void(const QString& why)>;

    virtual ~Launcher() = default;
    // Starts program with args and does not wait for it.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    // Opens a file or a web address with the desktop's default handler. False
    // when nothing could be asked to open it (no opener, a missing file); a
    // file's opener that starts and then fails is told to onFailed.
    virtual bool openDocument(const QString& pathOrUrl, OpenFailed onFailed = {}) = 0;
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

class OpenerWatchers;

class DesktopLauncher final : public Launcher {
public:
    DesktopLauncher();
    ~DesktopLauncher() override;
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openDocument(const QString& pathOrUrl, OpenFailed onFailed = {}) override;
    bool startProgramDetachedSilent(const QString& program, const QStringList& args,
                                    const QString& workingDir = {}) override;
    // The openers started that have not ended yet.
    int openersRunning() const;

private:
    std::unique_ptr<OpenerWatchers> watchers_;
};

}  // namespace platform

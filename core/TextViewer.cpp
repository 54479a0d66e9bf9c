#include "core/TextViewer.h"

#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QDir>

bool showTextFile(const QString& path, const QString& program)
{
    platform::Launcher& launcher = platform::launcher();
    const bool started = program.isEmpty() ? launcher.openDocument(path) : launcher.startProgram(program, {path});
    if (started)
        return true;
    const QString tried = program.isEmpty()
                              ? launcher.documentOpener() + QStringLiteral(", from the package ") + launcher.documentOpenerPackage()
                              : program;
    platform::boxes().show(QStringLiteral("No program is set to open text files (tried %1)\r\n%2")
                               .arg(tried, QDir::toNativeSeparators(path)),
                           platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Ostrel Message"));
    return false;
}

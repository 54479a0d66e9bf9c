/*
 * Opens a text file either through the desktop's document opener or by starting a named program
 * with the path. Any failure ends in one program-log line and one message box, both through
 * tellDocumentNotShown.
 */
#include "core/TextViewer.h"

#include "core/ProgramLog.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QDir>

void tellDocumentNotShown(const QString& headline, const QString& document, const QString& title)
{
    // The headline may carry outside text too (a viewer's name, the system's reason).
    appendProgramLogComputerTime(QLatin1Char(' ') + logText(headline) + QStringLiteral(": ") + logText(document));
    platform::boxes().show(headline + QStringLiteral("\r\n") + document, platform::MsgButtons::OK,
                           platform::MsgIcon::Exclamation, title);
}

bool showTextFile(const QString& path, const QString& program)
{
    // The native-separator form is only for the message and the log; the launcher gets path
    // unchanged.
    const QString shown = QDir::toNativeSeparators(path);
    const QString title = QStringLiteral("Ostrel Message");
    platform::Launcher& launcher = platform::launcher();
    // The callback is for a failure the opener reports after this call has already returned true,
    // so that case also ends in the box.
    const bool started = program.isEmpty()
                             ? launcher.openDocument(path,
                                                     [shown, title](const QString& why) {
                                                         tellDocumentNotShown(
                                                             QStringLiteral("No text viewer opened the file (%1)").arg(why),
                                                             shown, title);
                                                     })
                             : launcher.startProgram(program, {path});
    if (started)
        return true;
    // The headline names what was tried: the opener and its package on the desktop route, else the
    // program.
    const QString tried = program.isEmpty()
                              ? launcher.documentOpener() + QStringLiteral(", from the package ") + launcher.documentOpenerPackage()
                              : program;
    tellDocumentNotShown(QStringLiteral("No program is set to open text files (tried %1)").arg(tried), shown, title);
    return false;
}

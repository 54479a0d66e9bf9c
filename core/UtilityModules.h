#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

// Small shared routines, grouped in modules by purpose.

namespace ModPlaySound {
// Starts playing a WAV file and returns; a file that cannot be played plays nothing.
void PlaySound(const QString& path);
// Stops the sound that is playing.
void StopSound();
// The click of every menu command and dialog button ("click.WAV" of the program folder).
void Click();
}  // namespace ModPlaySound

namespace OstrelMisc {
// The folder of the desktop's system programs (kept for the viewers' paths).
QString GetWindowsDir();
// False when the trimmed name holds \ / ? < > * | : or the name holds a double quote.
bool IsValidFileName(const QString& name);
}  // namespace OstrelMisc

namespace modDisableClose {
// Removes the window's close box and makes its close shortcut do nothing.
void DisableCloseButton(QWidget* window);
}  // namespace modDisableClose

namespace OstrelmodFileAlreadyOpen {
// True when another program holds the file open (locked); false for a missing file.
bool IsFileAlreadyOpen(const QString& path);
}  // namespace OstrelmodFileAlreadyOpen

namespace Module1 {
// True when a file or folder of that path exists.
bool FileExists(const QString& path);
}  // namespace Module1

namespace OstrelTimeFuncs {
bool IsDaylightSaving();
// The zone's standard offset in hours, positive west of Greenwich ("0", "5", "-1").
QString GetTimeZoneHours();
// The computer's time now in UTC, "dd MMMM yyyy hh:mm:ss".
QString GetUTCNow();
// The reading's time (dtvar) in UTC, same format; an invalid dtvar counts as
// 30 December 1899 00:00:00.
QString GetUTCOfReading(const QDateTime& dtvar);
// The offset in minutes added to local time to get UTC now.
int CurrentUtcOffsetMinutes();
}  // namespace OstrelTimeFuncs

#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// File helpers of the program: existence, the in-use test, copies, the
// crash-safe replacement of a whole file, appends of whole lines and bounded
// reads.
namespace platform {

// The system's text for an error number (errno).
QString systemErrorText(int err);

// True when a file or a folder of that path exists.
bool fileExists(const QString& path);

// True when another program (or another handle of this one) holds a lock on
// the file: the Linux counterpart of a sharing violation on an exclusive open.
// A missing file is not in use.
bool isFileInUse(const QString& path);

// Writes data to a temporary file beside path (path + "." + six random
// letters or digits) and renames it over path, so readers see either the
// old or the new file, never half of one. An existing regular file keeps its
// permissions; a new one, or one that replaces anything else (a link to a
// device, say), gets newFileMode (0 = the default).
// On a failure *error (when given) gets the system's reason.
bool replaceFile(const QString& path, const QByteArray& data, unsigned newFileMode = 0, QString* error = nullptr);

// The same replacement for an output the program writes again on a schedule
// for other programs (the minute's data and packet files): readers still see
// the old or the new file, never half of one, but the data is not forced to
// the disk first. The next run writes it again, and a flush to disk every
// minute would keep the disk from ever resting.
bool replaceOutputFile(const QString& path, const QByteArray& data);

// The same replacement for a file that holds secrets: afterwards it is
// readable and writable by its owner only (0600), whatever mode it had.
bool replacePrivateFile(const QString& path, const QByteArray& data);

// Copies src over dst (through replaceFile). False when src cannot be read.
bool copyFile(const QString& src, const QString& dst);

struct AppendResult {
    bool ok = false;
    bool created = false;         // the file was new (or empty): the header went first
    bool mendedLastLine = false;  // the file ended inside a line: a line end was added first
    QString error;                // the system's reason when !ok
};

// Appends lines (one or more, each with its line end) at the end of the
// file, creating it when missing, with a single write on a descriptor opened
// for appending, so a log or record file only ever gains whole lines. A new
// or empty file gets headerIfNew in the same write; a file whose last line
// lacks its line end (a hand edit, a write cut short by a kill) gets CR LF
// first, so the new lines start a line of their own. A short write (a full
// disk) is cut back to the old end. Nothing here waits on a pipe.
AppendResult appendLines(const QString& path, const QByteArray& lines, const QByteArray& headerIfNew = {});

// The most the program reads of a file: far beyond any settings, day,
// record, graph or template file it keeps.
constexpr qint64 kMaxReadBytes = 16 * 1024 * 1024;

// The whole file, or an empty array when it cannot be read. Only a regular
// file (links followed) of at most kMaxReadBytes is read: a pipe or a device
// is refused without waiting on it, and so is a larger file. On a refusal or
// failure *ok is false and *problem (when given) says why.
QByteArray readFile(const QString& path, bool* ok = nullptr, QString* problem = nullptr);

// Removes from folder the temporaries that an interrupted replacement of one
// of the files named left behind: regular files called name + "." + six
// letters or digits, for a name of the list exactly. Returns the names of
// the files removed.
QStringList removeStaleTemporaries(const QString& folder, const QStringList& names);

// Removes from folder the regular files (not links) of these names. Returns
// the names of the files removed.
QStringList removeNamedFiles(const QString& folder, const QStringList& names);

}  // namespace platform

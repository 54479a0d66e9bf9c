#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// File helpers of the program: existence, the in-use test, copies and the
// crash-safe replacement of a whole file.
namespace platform {

// True when a file or a folder of that path exists.
bool fileExists(const QString& path);

// True when another program (or another handle of this one) holds a lock on
// the file: the Linux counterpart of a sharing violation on an exclusive open.
// A missing file is not in use.
bool isFileInUse(const QString& path);

// Writes data to a temporary file beside path (path + "." + six random
// letters or digits) and renames it over path, so readers see either the
// old or the new file, never half of one. An existing
// file keeps its permissions; a new one gets newFileMode (0 = the default).
bool replaceFile(const QString& path, const QByteArray& data, unsigned newFileMode = 0);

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

// Appends data at the end of the file, creating it when missing.
bool appendToFile(const QString& path, const QByteArray& data);

// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString& path, bool* ok = nullptr);

// Removes from folder the temporaries that an interrupted replacement of one
// of the files named left behind: regular files called name + "." + six
// letters or digits, for a name of the list exactly. Returns the names of
// the files removed.
QStringList removeStaleTemporaries(const QString& folder, const QStringList& names);

}  // namespace platform

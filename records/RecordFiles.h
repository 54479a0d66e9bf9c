#pragma once
// Writing the record files (almanac, data log) so that a crash or a kill
// never leaves half a record, and moving a month's file to its archive name
// without ever replacing an archive that is already there.
#include <QByteArray>
#include <QString>

namespace records {

struct AppendResult {
    bool ok = false;
    bool created = false;        // the file was new (or empty): the header went first
    bool mendedLastLine = false; // the file ended inside a line: a line end was added first
    QString error;               // the system's text when !ok
};

// Appends record (one or more whole lines) to the file with a single write on
// a descriptor opened for appending. A new or empty file gets headerIfNew in
// the same write; a file whose last line lacks its line end (a hand edit, or
// a write cut short by a kill) gets CR LF first, so the new record starts a
// line of its own. A short write is cut back to the old end.
AppendResult appendRecord(const QString& path, const QByteArray& record,
                          const QByteArray& headerIfNew = {});

// The same result by replacing the file: the old content and the record are
// written under a temporary name that then takes the file's name. Readers,
// and a program killed at any moment, see the file without the record or
// with all of it. For small files that must never hold half a record.
AppendResult appendRecordWhole(const QString& path, const QByteArray& record,
                               const QByteArray& headerIfNew = {});

struct MoveResult {
    bool ok = false;
    QString fileName;  // the name the file got (without the folder)
    bool suffixed = false;  // the archive name was taken: a numbered name was used
    QString error;
};

// Moves src to folder/fileName, never over an existing file: when fileName
// is taken, the first free of "<stem>-2<ext>", "<stem>-3<ext>" ... is used.
MoveResult moveWithoutReplacing(const QString& src, const QString& folder, const QString& fileName);

}  // namespace records

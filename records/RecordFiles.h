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
// the same write; a file whose last line lacks its line end gets CR LF first,
// so the new record starts a line of its own. A short write is cut back to
// the old end.
AppendResult appendRecord(const QString& path, const QByteArray& record,
                          const QByteArray& headerIfNew = {});

// The same with plain descriptors and no allocation on the way: for callers
// that must stay async-signal-safe. path is a native, NUL-ended file name.
bool appendRecordRaw(const char* path, const char* data, size_t size);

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

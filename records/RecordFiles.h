#pragma once
// Writing the record files (almanac, data log) so that a crash or a kill
// never leaves half a record, and moving a month's file to its archive name
// without ever replacing an archive that is already there.
#include "platform/Files.h"

#include <QByteArray>
#include <QString>

namespace records {

// Records are appended as whole lines with platform::appendLines (a header
// first in a new file, a broken last line ended, a short write cut back).
using platform::AppendResult;

// The result of appendLines by replacing the file: the old content and the record are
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

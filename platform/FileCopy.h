#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// Copies of files of any size: the source is read block by block into a
// temporary file beside the destination, which then replaces it in one
// rename (readers see the old or the new copy, never half of one). Unlike
// readFile, no size bound applies; like it, only a regular file (links
// followed) is read, and a pipe or a device is refused without waiting on it.
namespace platform {

// Copies src over dst. An existing regular dst keeps its permissions; a new
// one is 0644, and so is one put where a link was. On a failure *problem
// (when given) says why: the system's reason for the source, the same after
// dst's path for the copy.
bool streamCopy(const QString& src, const QString& dst, QString* problem = nullptr);

// The same copy of src's newest part: when src holds more than maxBytes, the
// copy starts at the first line that begins in its last maxBytes, after the
// line firstLine(skipped) gives for the bytes left out. *skipped (when
// given) gets that count, 0 when the whole file was copied.
bool streamCopyNewest(const QString& src, const QString& dst, qint64 maxBytes,
                      const std::function<QByteArray(qint64 skipped)>& firstLine, qint64* skipped = nullptr,
                      QString* problem = nullptr);

}  // namespace platform

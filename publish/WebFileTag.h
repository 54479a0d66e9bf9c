#pragma once
// webfiletag.txt: a text file that the user or another program puts in the
// program folder, whose whole content is the value of the file tag.
#include <QString>

namespace publish {

inline constexpr qsizetype kWebFileTagLimit = 64 * 1024;

// The content of webfiletag.txt in the folder, line breaks included. Only a
// regular file of that name is read (not a link, a pipe or a device), and no
// more than its first 64 KB. Empty when there is no such file.
QString readWebFileTag(const QString& folder);

}  // namespace publish

#pragma once
// The names and rules of the files an FTP session sends: the remote names of
// the pages, the age rule of the webcam images and the summary page, the
// additional files sent every Nth session and the one-shot upload list
// OTLFiles.txt.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace publish {

// The one-shot upload list of the program folder.
inline constexpr char kUploadList[] = "OTLFiles.txt";

// The remote name of page n (0..99) from the main page's remote name: the
// trimmed name cut at every ".", then the first piece, the number (none for
// page 0), "." and the second piece (index.html: index.html, index1.html;
// my.page.html: my.page, my3.page). Empty when the name holds no ".".
QString ftpPageName(const QString& remoteFile, int n);

// Whole minutes between the file's last change and now, counted as minute
// boundaries crossed (a file changed at 10:00:59 is 1 minute old at 10:01:00).
qint64 ageInMinutes(const QDateTime& modified, const QDateTime& now);

// The rule of the additional files: N is the number at the start of
// uploadCount (0 when there is none). The session that finds addupcount at 1
// sends them; the count runs 1 .. N and starts again, so with N = 3 they go
// up on the first, fourth, seventh ... session, with N of 0 or 1 on every
// one. Advances addupcount and returns whether this session sends them.
bool additionalFilesDue(int& addupcount, const QString& uploadCount);

// The paths of the additional files: the trimmed text cut at every ",",
// each path trimmed, empty ones dropped.
QStringList additionalFilePaths(const QString& text);

// The remote name of a listed file: its file-name part, after the last "/"
// or "\" (trimmed). Empty when none is left or it would not name a file on
// the server ("." or ".." or a control character).
QString listedRemoteName(const QString& path);

// The paths of the upload list: one per line, blanks around a path and empty
// lines dropped, CR LF or LF line ends.
QStringList uploadListPaths(const QByteArray& text);

}  // namespace publish

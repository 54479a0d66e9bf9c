#include "publish/WebFileTag.h"

#include "publish/TemplateCharset.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace publish {

QString readWebFileTag(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/webfiletag.txt"));
    // No link is followed and a pipe does not block the open; the type is
    // checked on the opened file itself.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st{};
    QByteArray data;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        data.resize(kWebFileTagLimit);
        qsizetype got = 0;
        while (got < kWebFileTagLimit) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(kWebFileTagLimit - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        data.resize(got);
    }
    ::close(fd);
    return decodeUserText(data);
}

}  // namespace publish

/*
 * Writes the dump line by line. Each line is escaped to printable ASCII, and the escaped bytes
 * with their '\n' go into a running SHA-256 and the size count, then to the file or to the
 * in-memory text. unescape reverses escape for a line read back.
 */
#include "app/identity/DumpStream.h"

namespace identity {

DumpStream::DumpStream(const QString& path)
{
    if (path.isEmpty())
        return;
    // The result of open is dropped; a failed open shows later through ok(), which reads the
    // file's error.
    file_ = std::make_unique<QFile>(path);
    (void)file_->open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QByteArray DumpStream::escape(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = quint8(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QByteArray DumpStream::unescape(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A backslash that starts neither "\\" nor a full "\x" with two more characters is copied
        // as it stands. Example: "\x0A" -> the byte 0x0A.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x') {
            out += char(QByteArray::fromHex(line.mid(i + 2, 2)).at(0));
            i += 3;
        } else {
            out += line[i];
        }
    }
    return out;
}

void DumpStream::line(const QByteArray& text)
{
    // The hash and size cover exactly the bytes written, escaping and '\n' included, so a file
    // dump hashes to the value hash() reports.
    const QByteArray l = escape(text) + '\n';
    hash_.addData(l);
    size_ += l.size();
    if (file_)
        file_->write(l);
    else
        text_ += l;
}

QByteArray DumpStream::hash() const
{
    return hash_.result().toHex();
}

}  // namespace identity

#include "platform/MailMime.h"

#include "platform/MailHeader.h"

#include <QUuid>

namespace platform {

namespace {

constexpr qsizetype kLine = 76;  // the longest line of an encoded part

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray all = data.toBase64();
    QByteArray out;
    out.reserve(all.size() + all.size() / kLine * 2 + 2);
    for (qsizetype i = 0; i < all.size(); i += kLine)
        out += all.mid(i, kLine) + "\r\n";
    return out;
}

}  // namespace

QByteArray quotedPrintable(const QByteArray& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 11 / 10 + 16);
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (n + 1 < lines.size() && line.endsWith('\r'))
            line.chop(1);
        qsizetype width = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line[i]);
            const bool last = i + 1 == line.size();
            // Blanks stay as they are but at a line's end, where a reader
            // may drop them.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const char escaped[] = {'=', hex[c >> 4], hex[c & 15]};
            const QByteArray piece = plain ? QByteArray(1, char(c)) : QByteArray(escaped, 3);
            // A soft break ("=" at the end) keeps the line within 76; the
            // line's last piece may take the place of the "=".
            const qsizetype room = last ? kLine : kLine - 1;
            if (width + piece.size() > room) {
                out += "=\r\n";
                width = 0;
            }
            out += piece;
            width += piece.size();
        }
        if (n + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QByteArray composeMessage(const QList<QByteArray>& headers, const QByteArray& text,
                          const QList<MailAttachment>& attachments)
{
    // Neither quoted-printable nor base64 text can hold "=_": no part can
    // hold the boundary.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    for (const QByteArray& h : headers)
        out += h + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += parameterHeader("Content-Type", "multipart/mixed", {{"boundary", QString::fromLatin1(boundary)}}) + "\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n";
    out += quotedPrintable(text) + "\r\n";
    for (const MailAttachment& a : attachments) {
        out += "--" + boundary + "\r\n";
        out += parameterHeader("Content-Type", a.type, {}) + "\r\n";
        out += parameterHeader("Content-Disposition", "attachment", {{"filename", a.fileName}}) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += a.data.isEmpty() ? QByteArray("\r\n") : base64Lines(a.data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace platform

#pragma once
// The message a mail sends after its envelope, in MIME: its headers, then a
// multipart/mixed body holding the text (UTF-8, quoted-printable) and each
// attachment (base64) as a part of its own. Every line of it, headers
// included, keeps to 76 characters where a fold can be made. Pure
// functions, so the form can be checked without a server.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct MailAttachment {
    QString fileName;  // as the part names it; control characters already replaced
    QByteArray type;   // "text/plain", "image/jpeg" ...
    QByteArray data;
};

// Quoted-printable text in lines of at most 76 characters: the text's CR LF
// line ends stay line ends, longer lines get soft breaks.
QByteArray quotedPrintable(const QByteArray& text);

// The whole message: the headers given (as they go on the wire), the MIME
// headers, the text and the attachments.
QByteArray composeMessage(const QList<QByteArray>& headers, const QByteArray& text,
                          const QList<MailAttachment>& attachments);

}  // namespace platform

#pragma once
// Header lines of a mail as they go on the wire, written from their parts:
// mailboxes, text, parameters. A line is folded (a CR LF before a blank)
// between parts, never inside one: between the mailboxes of a list before
// inside a name, never in an encoded word, a quoted name or an address. No
// line passes kHeaderLine characters where a fold can be made (RFC 2047's 76,
// which also keeps within RFC 5322's 78), no folded line holds blanks only,
// and the value starts on the header's own line.
//
// Text goes as it stands only when every reader gives it back so: printable
// ASCII, no blank at either end, nothing that reads as an encoded word
// ("=?...?="); other text goes as encoded words (UTF-8, base64), each at
// most kEncodedWord characters. Pure functions, so the rules can be checked
// without a server.
#include "platform/MailAddress.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

constexpr qsizetype kHeaderLine = 76;
// One fits a line after the longest header name that carries one
// ("Subject: ").
constexpr qsizetype kEncodedWord = 64;

// "Subject: text", the text as it stands or as encoded words.
QByteArray textHeader(const QByteArray& name, const QString& text);

// "To: Name <a@x.org>, b@y.org": each mailbox's name bare when it is a run
// of plain words, quoted (with '"' and '\' escaped) when it holds other
// ASCII characters, else encoded; the address in the form wire gives it
// (wireAddress of MailAddress.h, or as it is in a session with SMTPUTF8).
QByteArray mailboxHeader(const QByteArray& name, const QList<Mailbox>& mailboxes, bool utf8);

// "Content-Disposition: attachment; filename=\"a.txt\"": each parameter
// quoted when it is plain ASCII and fits a line, else in RFC 2231's UTF-8
// form, cut into numbered sections where it would not fit.
QByteArray parameterHeader(const QByteArray& name, const QByteArray& value,
                           const QList<QPair<QByteArray, QString>>& parameters);

}  // namespace platform

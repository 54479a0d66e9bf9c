#pragma once
// The question a send asks first when a mail holds an address that needs
// SMTPUTF8: does the server offer it?
#include "platform/MailSession.h"
#include "platform/MailText.h"

#include <QList>
#include <QString>

namespace platform {

// Asks the server, in a session that sends nothing (a NOOP), whether it
// offers SMTPUTF8: the answer to the last greeting counts (after STARTTLS,
// the one over TLS). The question, over every way to the server, waits on
// the send's wait for the server's answers (each answer starts it again).
// A server that could not be asked (no connection, the connection dropped,
// no answer in time) has said neither yes nor no.
Utf8Answer askSmtpUtf8(CurlThread& thread, const QString& authority, const QList<MailRoute>& routes,
                       ServerWait& wait, const QString& caFile);

}  // namespace platform

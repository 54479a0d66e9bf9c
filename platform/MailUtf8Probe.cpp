/*
 * Asks an SMTP server whether it offers SMTPUTF8 by running a NOOP session through curl and
 * reading the protocol trace rather than curl's result. askSmtpUtf8 makes one Utf8Probe. Its ask
 * tries each route in turn until the server has said something, while onTrace sets the probe's
 * flags from every line sent and received. Once the routes are done, the flags decide: a whole 250
 * answer to the last greeting gives yes or no. Otherwise the reason is, in this order, a timeout,
 * a 4xx or 5xx reply, a drop after the server spoke, a refused connection, or curl's own words.
 */
#include "platform/MailUtf8Probe.h"

namespace platform {

namespace {

class Utf8Probe {
public:
    Utf8Probe() : easy_(curl_easy_init()) {}
    ~Utf8Probe()
    {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(resolve_);
    }

    Utf8Answer ask(CurlThread& thread, const QString& authority, const QList<MailRoute>& routes,
                   ServerWait& wait, const QString& caFile)
    {
        // wait_ must be set before any perform, since onTrace calls wait_->answered() on every
        // line the server sends.
        wait_ = &wait;
        setSession(easy_, errorText_, wait.seconds(), caFile);
        // A NOOP with no body connects and greets (and runs any STARTTLS) but sends no mail, which
        // is all the trace needs.
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &Utf8Probe::onTrace);
        curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
        // Verbose is what makes curl call onTrace; without it no flag is ever set.
        curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
        const auto left = [&wait] { return wait.leftMs(); };
        // Stays COULDNT_CONNECT when routes is empty, so no route at all reads as a refused
        // connection.
        CURLcode rc = CURLE_COULDNT_CONNECT;
        for (const MailRoute& route : routes) {
            // The wait is shared by all routes, so a deadline passed on an earlier route ends the
            // loop as a timeout instead of another try.
            if (wait.passed()) {
                rc = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            rc = performOver(thread, easy_, authority, route, resolve_, left);
            // Once the server has said anything, no later route is tried: its answer, or why it
            // gave none, is final.
            if (greeted_ || thread.aborted())
                break;
        }
        // An answered greeting wins over rc, since the session may still fail after the EHLO reply
        // was read.
        if (answered_)
            return {true, offered_, {}};
        if (rc == CURLE_OPERATION_TIMEDOUT)
            return {false, false, QStringLiteral("no answer in %1 s").arg(wait.seconds())};
        // Checked before greeted_, because a refusing reply is a better reason than the drop that
        // follows it.
        if (lastCode_ >= 400)
            return {false, false, QStringLiteral("the server answered \"%1\"").arg(lastReply_)};
        if (greeted_)
            return {false, false, QStringLiteral("the server dropped the connection")};
        if (rc == CURLE_COULDNT_CONNECT)
            return {false, false, QStringLiteral("the connection was refused")};
        return {false, false, curlExplanation(rc, errorText_)};
    }

private:
    static int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        auto* self = static_cast<Utf8Probe*>(user);
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            // A new greeting (or TLS, after which one comes): its answer counts.
            if (line.startsWith("EHLO") || line.startsWith("HELO") || line.startsWith("STARTTLS")) {
                // Each EHLO, HELO or STARTTLS clears the earlier answer, so after STARTTLS only
                // the EHLO sent over TLS counts; STARTTLS itself opens no greeting wait.
                self->offered_ = false;
                self->answered_ = false;
                self->greeting_ = !line.startsWith("STARTTLS");
            }
        } else if (type == CURLINFO_HEADER_IN) {
            self->greeted_ = true;
            self->wait_->answered();
            // A multiline reply has "250-" on each line and "250 " on its last; a bare
            // three-character code also ends a reply.
            const bool last = line.size() == 3 || (line.size() > 3 && line[3] == ' ');
            // Matches an EHLO keyword line such as "250-SMTPUTF8" or "250 smtputf8".
            if (line.size() > 4 && line.startsWith("250") && line.mid(4).trimmed().toUpper() == "SMTPUTF8")
                self->offered_ = true;
            // Only the final 250 line, while a greeting waits, marks it answered; the banner's 220
            // does not.
            if (last && self->greeting_ && line.startsWith("250"))
                self->answered_ = true;
            // Keeps the code and at most 500 bytes of the last failing reply for the reason text.
            if (last && line.left(3).toInt() >= 400) {
                self->lastCode_ = line.left(3).toInt();
                self->lastReply_ = QString::fromUtf8(line.left(500));
            }
        }
        // Returning 0 lets curl go on; the callback only watches.
        return 0;
    }

    CURL* easy_;
    ServerWait* wait_ = nullptr;
    curl_slist* resolve_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
    bool greeted_ = false;   // the server has said something
    bool greeting_ = false;  // a greeting (EHLO, HELO) awaits its answer
    bool answered_ = false;  // the last greeting was answered whole
    bool offered_ = false;
    int lastCode_ = 0;
    QString lastReply_;
};

}  // namespace

Utf8Answer askSmtpUtf8(CurlThread& thread, const QString& authority, const QList<MailRoute>& routes,
                       ServerWait& wait, const QString& caFile)
{
    return Utf8Probe().ask(thread, authority, routes, wait, caFile);
}

}  // namespace platform

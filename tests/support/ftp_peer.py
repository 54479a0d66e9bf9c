"""FTP server for the tests, on 127.0.0.1 only.

Each file it receives is recorded as one line "name<TAB>size<TAB>tls<TAB>prot"
in the record file (tls is 1 when the session that sent it ran over TLS, prot
when its data connections were protected too); a file stored under the
client's temporary name (name + ".ostrel-upload") is recorded under the name
it is renamed to, when it is. With --tls the server offers TLS on the command
and the data connections, and, as vsftpd, ProFTPD and FileZilla Server do by
default, takes a protected data connection only when it resumes the TLS
session of the command connection (else "522 SSL connection failed: session
reuse required"); with --tls13-only it refuses any TLS older than 1.3, as
a server set to the newest protocol alone does. --commands names a file
that gets every command received, one a line (the password masked), and
"(TLS handshake refused)" for each handshake of the command connection that
failed (a protocol the server does not take);
--no-rename-over refuses a rename onto a name that exists (553), as some
servers do; --no-renames refuses every rename; --refuse-store answers every
store with "553 Could not create file."; --drop-after closes the session as
soon as a store has brought that many bytes.
The port, chosen by the system, is the first line it prints.
"""
import argparse
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--record", required=True)
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--read-only", action="store_true")
parser.add_argument("--throttle", type=int, default=0, help="bytes per second received")
parser.add_argument("--tls", default="", help="folder for the certificate: offer TLS")
parser.add_argument("--tls13-only", action="store_true")
parser.add_argument("--commands", default="")
parser.add_argument("--no-rename-over", action="store_true")
parser.add_argument("--no-renames", action="store_true")
parser.add_argument("--refuse-store", action="store_true")
parser.add_argument("--drop-after", type=int, default=0)
args = parser.parse_args()

TEMPORARY = ".ostrel-upload"

perm = "elr" if args.read_only else "elradfmwMT"
authorizer = DummyAuthorizer()
if args.user:
    authorizer.add_user(args.user, args.password, args.root, perm=perm)
else:
    authorizer.add_anonymous(args.root, perm=perm)

base = FTPHandler
if args.tls:
    import peer_tls
    cert, key = peer_tls.make_cert(args.tls)
    base = TLS_FTPHandler


class Handler(base):
    def record(self, file):
        name = os.path.relpath(file, args.root)
        with open(args.record, "a") as f:
            tls = 1 if getattr(self, "_ssl_established", False) else 0
            prot = 1 if getattr(self, "_prot", False) else 0
            f.write("%s\t%d\t%d\t%d\n" % (name, os.path.getsize(file), tls, prot))

    def on_file_received(self, file):
        if not file.endswith(TEMPORARY):
            self.record(file)

    def note(self, line):
        if args.commands:
            with open(args.commands, "a") as f:
                f.write(line + "\n")

    def pre_process_command(self, line, cmd, arg):
        self.note("PASS ******" if cmd == "PASS" else line)
        return base.pre_process_command(self, line, cmd, arg)

    def handle_failed_ssl_handshake(self):
        self.note("(TLS handshake refused)")
        return base.handle_failed_ssl_handshake(self)

    def ftp_RNFR(self, path):
        if args.no_renames:
            self.respond("550 Renaming not allowed.")
            return
        return base.ftp_RNFR(self, path)

    def ftp_RNTO(self, path):
        if args.no_rename_over and self._rnfr and os.path.exists(path):
            self._rnfr = None
            self.respond("553 Cannot rename over an existing file.")
            return
        renamed = base.ftp_RNTO(self, path)
        if renamed and renamed[0].endswith(TEMPORARY):
            self.record(renamed[1])
        return renamed

    if args.refuse_store:
        def ftp_STOR(self, file, mode="w"):
            self.respond("553 Could not create file.")

    if args.throttle:
        # A throttled server also starts each store a second late: a small
        # file that fits the socket buffers at once still takes its time.
        def ftp_STOR(self, file, mode="w"):
            self.ioloop.call_later(1.0, lambda: base.ftp_STOR(self, file, mode), _errback=self.handle_error)



Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
if args.tls:
    from OpenSSL import SSL
    from OpenSSL._util import lib as openssl
    from pyftpdlib.handlers import TLS_DTPHandler

    context = SSL.Context(SSL.TLS_SERVER_METHOD)
    context.use_certificate_chain_file(cert)
    context.use_privatekey_file(key)
    context.set_session_id(b"ostrel-ftp-peer")  # sessions resume only with an id
    if args.tls13_only:
        context.set_min_proto_version(SSL.TLS1_3_VERSION)
    Handler.ssl_context = context

    class ProtectedData(TLS_DTPHandler):
        """A protected data connection, taken only when it resumes the
        command connection's TLS session."""

        def readable(self):
            # pyftpdlib closes a data connection that is readable before its
            # transfer has begun: the client's handshake may come first.
            return True if self._ssl_accepting else TLS_DTPHandler.readable(self)

        def handle_ssl_established(self):
            if not openssl.SSL_session_reused(self.socket._ssl):
                self.cmd_channel.respond("522 SSL connection failed: session reuse required")
                self.close()
                return
            TLS_DTPHandler.handle_ssl_established(self)

    Handler.dtp_handler = ProtectedData
if args.throttle:
    class Throttled(ThrottledDTPHandler):
        read_limit = args.throttle
    Handler.dtp_handler = Throttled
if args.drop_after:
    data_handler = Handler.dtp_handler

    class Dropping(data_handler):
        """Ends the whole session, data and command connections, once a
        store has brought drop_after bytes: a connection lost mid-file."""
        def handle_read(self):
            data_handler.handle_read(self)
            if self.receive and self.tot_bytes_received >= args.drop_after and self.cmd_channel:
                self.cmd_channel.close()

        handle_read_event = handle_read
    Handler.dtp_handler = Dropping

import logging
log = logging.getLogger("pyftpdlib")
log.setLevel(logging.WARNING)
log.addHandler(logging.StreamHandler())
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()

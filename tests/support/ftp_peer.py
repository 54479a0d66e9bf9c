"""FTP server for the tests, on 127.0.0.1 only.

Each file it receives is recorded as one line "name<TAB>size<TAB>tls" in the
record file (tls is 1 when the session that sent it ran over TLS). With
--tls the server offers TLS on the command connection only: it refuses
"PROT P", because pyftpdlib's protected data connections fail here.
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
args = parser.parse_args()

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
    def on_file_received(self, file):
        name = os.path.relpath(file, args.root)
        with open(args.record, "a") as f:
            f.write("%s\t%d\t%d\n" % (name, os.path.getsize(file), 1 if getattr(self, "_ssl_established", False) else 0))

    if args.throttle:
        # A throttled server also starts each store a second late: a small
        # file that fits the socket buffers at once still takes its time.
        def ftp_STOR(self, file, mode="w"):
            self.ioloop.call_later(1.0, lambda: base.ftp_STOR(self, file, mode), _errback=self.handle_error)

    if args.tls:
        def ftp_PROT(self, line):
            self.respond("536 Protected data connections not offered.")


Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
if args.tls:
    Handler.certfile = cert
    Handler.keyfile = key
if args.throttle:
    class Throttled(ThrottledDTPHandler):
        read_limit = args.throttle
    Handler.dtp_handler = Throttled

import logging
log = logging.getLogger("pyftpdlib")
log.setLevel(logging.WARNING)
log.addHandler(logging.StreamHandler())
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()

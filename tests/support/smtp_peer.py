"""SMTP server for the tests, on 127.0.0.1 only.

Each message it accepts is written to the folder as N.eml (the data as
received) and N.env (MAIL FROM, each RCPT TO and whether TLS was on, one per
line). A recipient that contains the --reject text is refused with a 550.
"""
import argparse
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--reject", default="")
parser.add_argument("--tls", default="", help="folder for the certificate: offer STARTTLS")
args = parser.parse_args()


class Recorder:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.reject and args.reject in address:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Recorder.count += 1
        stem = os.path.join(args.dir, str(Recorder.count))
        with open(stem + ".eml.part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(stem + ".env", "w") as f:
            f.write("FROM %s\n" % envelope.mail_from)
            for rcpt in envelope.rcpt_tos:
                f.write("RCPT %s\n" % rcpt)
            f.write("TLS %d\n" % (1 if session.ssl else 0))
        os.rename(stem + ".eml.part", stem + ".eml")
        return "250 Message accepted for delivery"


kwargs = {}
if args.tls:
    import peer_tls
    cert, key = peer_tls.make_cert(args.tls)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    kwargs["tls_context"] = context

controller = Controller(Recorder(), hostname="127.0.0.1", port=args.port, **kwargs)
controller.start()
stop = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: stop.set())
signal.signal(signal.SIGINT, lambda *a: stop.set())
stop.wait()
controller.stop()

"""SMTP server for the tests, on 127.0.0.1 only.

Each message it accepts is written to the folder as N.eml (the data as
received) and N.json: the envelope ("from", "rcpt", and "mail_options", the MAIL command's
parameters such as SMTPUTF8), "tls" (whether the
session ran over TLS), "helo" (the name the client's greeting gave), the
headers as received ("headers": [[name, value]]) and the decoded parts
("parts": [{"type", "filename", "data" in base64}]).
A recipient that contains the --reject text is refused with a 550;
--data-reply answers the message's end with that reply instead of accepting
it (the message is not kept), as a server's policy or size check does (a
line break in it makes a reply of several lines); --smtputf8 offers SMTPUTF8
(else the server offers no such extension); --delay
holds the answer to the data for that many seconds (the file data-received
tells that the data is in); --quit-delay holds the answer to the goodbye
(QUIT) for that many seconds, the message already accepted; --reply-delay holds every reply, the greeting
too, for that many seconds (a reply of several lines as a whole); the file
quit tells that a client said goodbye (the file connected tells that a client came);
--drop-first closes the first client's connection at its greeting (EHLO),
--hold-first holds every reply to the first client, the greeting too, for
that many seconds (a server slower than the client's time), as a server
met by a client's SMTPUTF8 question may; later clients are served as usual.
The port, chosen by the system, is the first line it prints.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--reject", default="")
parser.add_argument("--tls", default="", help="folder for the certificate: offer STARTTLS")
parser.add_argument("--data-reply", default="")
parser.add_argument("--delay", type=float, default=0)
parser.add_argument("--reply-delay", type=float, default=0)
parser.add_argument("--quit-delay", type=float, default=0)
parser.add_argument("--smtputf8", action="store_true")
parser.add_argument("--drop-first", action="store_true")
parser.add_argument("--hold-first", type=float, default=0)
args = parser.parse_args()


class Recorder:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.reject and args.reject in address:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        open(os.path.join(args.dir, "quit"), "a").close()
        if args.quit_delay:
            await asyncio.sleep(args.quit_delay)
        return "221 Bye"

    async def handle_DATA(self, server, session, envelope):
        open(os.path.join(args.dir, "data-received"), "a").close()
        if args.delay:
            await asyncio.sleep(args.delay)
        if args.data_reply:
            return args.data_reply.replace("\n", "\r\n")
        Recorder.count += 1
        stem = os.path.join(args.dir, str(Recorder.count))
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.compat32)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            parts.append({
                "type": part.get_content_type(),
                "filename": part.get_filename() or "",
                "data": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
            })
        record = {
            "from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "mail_options": envelope.mail_options,
            "tls": bool(session.ssl),
            "helo": session.host_name or "",
            "headers": [[k, str(v)] for k, v in msg.items()],
            "parts": parts,
        }
        with open(stem + ".json", "w") as f:
            json.dump(record, f)
        with open(stem + ".eml.part", "wb") as f:
            f.write(raw)
        os.rename(stem + ".eml.part", stem + ".eml")
        return "250 Message accepted for delivery"


kwargs = {"enable_SMTPUTF8": args.smtputf8}
if args.tls:
    import peer_tls
    cert, key = peer_tls.make_cert(args.tls)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    kwargs["tls_context"] = context


class SlowSMTP(SMTP):
    """Answers every command, and greets, reply_delay seconds late (a reply
    of several lines comes whole after the delay); the first client's
    connection as --drop-first and --hold-first say."""

    first = None

    def connection_made(self, transport):
        if started.is_set():  # not the controller's own test at its start
            open(os.path.join(args.dir, "connected"), "a").close()
            if SlowSMTP.first is None:
                SlowSMTP.first = self
        super().connection_made(transport)

    async def smtp_EHLO(self, hostname):
        if args.drop_first and SlowSMTP.first is self:
            self.transport.close()
            return
        await super().smtp_EHLO(hostname)

    async def push(self, status):
        if not self._held:
            held_first = args.hold_first and SlowSMTP.first is self
            await asyncio.sleep(args.hold_first if held_first else args.reply_delay)
        text = status if isinstance(status, str) else status.decode()
        self._held = text[3:4] == "-"
        await super().push(status)

    _held = False


class AnyPortController(Controller):
    """Listens on a port the system chooses, known before the start's own
    test connection."""

    def factory(self):
        if args.reply_delay or args.drop_first or args.hold_first:
            return SlowSMTP(self.handler, **self.SMTP_kwargs)
        return super().factory()

    async def _listen(self):
        server = await self.loop.create_server(
            self._factory_invoker, host=self.hostname, port=0, ssl=self.ssl_context)
        self.port = server.sockets[0].getsockname()[1]
        return server

    def _create_server(self):
        return self._listen()


started = threading.Event()
controller = AnyPortController(Recorder(), hostname="127.0.0.1", **kwargs)
controller.start()
started.set()
print(controller.port, flush=True)
stop = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: stop.set())
signal.signal(signal.SIGINT, lambda *a: stop.set())
stop.wait()
controller.stop()

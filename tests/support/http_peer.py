"""HTTP server for the tests, on 127.0.0.1 only.

Each request line is appended to the record file. Paths:
  /status/N      status N with the body "reply N"
  /empty         status 200 with an empty body
  /stall         never answers (until the server stops)
  anything else  status 200 with the body "ok"
With --status (and --body) or --stall, every path gets that one answer
instead, as a weather network's upload server would.
The port, chosen by the system, is the first line it prints.
"""
import argparse
import http.server
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--record", required=True)
parser.add_argument("--status", type=int)
parser.add_argument("--body", default="success")
parser.add_argument("--stall", action="store_true")
args = parser.parse_args()
lock = threading.Lock()
stopping = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with lock, open(args.record, "a") as f:
            f.write(self.requestline + "\n")
        path = self.path.split("?")[0]
        if args.stall:
            stopping.wait(60)
        elif args.status is not None:
            self.reply(args.status, args.body.encode())
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.reply(code, b"reply %d" % code)
        elif path == "/empty":
            self.reply(200, b"")
        elif path == "/stall":
            stopping.wait(60)
        else:
            self.reply(200, b"ok")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()

"""HTTP server for the weather-network tests, on 127.0.0.1 only.

Every GET is answered the same way, whatever its path: --status with --body,
or no answer at all with --stall. Each request line is appended to the
record file before the answer.
"""
import argparse
import http.server
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--record", required=True)
parser.add_argument("--status", type=int, default=200)
parser.add_argument("--body", default="success")
parser.add_argument("--stall", action="store_true")
args = parser.parse_args()
lock = threading.Lock()
stopping = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def do_GET(self):
        with lock, open(args.record, "a") as f:
            f.write(self.requestline + "\n")
        if args.stall:
            stopping.wait(60)
            return
        body = args.body.encode()
        self.send_response(args.status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
server.daemon_threads = True
server.serve_forever()

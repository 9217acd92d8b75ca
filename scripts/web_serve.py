#!/usr/bin/env python3
"""Serves the web build's site folder over HTTP, for a browser on this machine or a phone
on the same network.

    web_serve.py SITE_DIR [--bind ADDRESS] [--port PORT] [--port-file FILE]
                 [--leaderboard http://127.0.0.1:8765]

Binds 127.0.0.1 unless told otherwise. With --leaderboard, GET requests for /lb/... are
passed on to that leaderboard server (on this machine), so the page reaches its
leaderboard on its own origin from a phone as well (the page asks <its address>/lb/). WebAssembly goes out as application/wasm (the
browser compiles it as it streams in) and nothing is cached by HTTP: the page's service
worker keeps the files. --port 0 takes a free port; --port-file writes the port taken.
"""
import argparse
import functools
import http.server
import sys
import urllib.error
import urllib.request

MAX_ANSWER = 1024 * 1024


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript",
                           ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"})

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        if self.server.leaderboard and self.path.startswith("/lb/"):
            self.relay()
        else:
            super().do_GET()

    def relay(self):
        """Passes a leaderboard request on, within the game's own limits (3 s, 1 MiB)."""
        try:
            with urllib.request.urlopen(self.server.leaderboard + self.path, timeout=3) as answer:
                status, kind, body = answer.status, answer.headers.get("Content-Type"), answer.read(MAX_ANSWER + 1)
        except urllib.error.HTTPError as e:
            status, kind, body = e.code, e.headers.get("Content-Type"), e.read(MAX_ANSWER + 1)
        except (urllib.error.URLError, OSError):
            status, kind, body = 502, "text/plain", b"the leaderboard server does not answer\n"
        if len(body) > MAX_ANSWER:
            status, kind, body = 502, "text/plain", b"the leaderboard's answer is too large\n"
        self.send_response(status)
        self.send_header("Content-Type", kind or "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        super().end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--port-file")
    parser.add_argument("--leaderboard", help="the leaderboard server to pass /lb/ requests to")
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.site)
    try:
        server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    except OSError as e:
        sys.exit(f"web_serve: cannot listen on {options.bind}:{options.port}: {e.strerror}")
    server.verbose = not options.quiet
    server.leaderboard = (options.leaderboard or "").rstrip("/")
    port = server.server_address[1]
    if options.port_file:
        with open(options.port_file, "w") as out:
            out.write(f"{port}\n")
    host = f"[{options.bind}]" if ":" in options.bind else options.bind
    print(f"web_serve: the game is at http://{host}:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

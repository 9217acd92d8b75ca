#!/usr/bin/env python3
"""Serves the web build's site folder over HTTP, for a browser on this machine or a phone
on the same network.

    web_serve.py SITE_DIR [--bind ADDRESS] [--port PORT] [--port-file FILE]

Binds 127.0.0.1 unless told otherwise. WebAssembly goes out as application/wasm (the
browser compiles it as it streams in) and nothing is cached by HTTP: the page's service
worker keeps the files. --port 0 takes a free port; --port-file writes the port taken.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".wasm": "application/wasm", ".js": "text/javascript",
                           ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"})

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--port-file")
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.site)
    try:
        server = http.server.ThreadingHTTPServer((options.bind, options.port), handler)
    except OSError as e:
        sys.exit(f"web_serve: cannot listen on {options.bind}:{options.port}: {e.strerror}")
    server.verbose = not options.quiet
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

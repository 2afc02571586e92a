#!/usr/bin/env python3
"""Serves the browser page's folder on 127.0.0.1 and prints its address.

Usage: web_serve.py FOLDER [PORT]; port 0 (the default) takes a free one.

A file the site also holds precompressed (NAME.br, NAME.gz, made by
scripts/web.sh build) goes out as that, with its Content-Encoding, to a
browser that accepts it, as a real static server would send it.
"""
import functools
import http.server
import os
import socket
import sys

# The encodings the site's files come in, the better first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: the page asks for some thirty files at once, and a new
    # connection for each (HTTP/1.0) made them queue.
    protocol_version = "HTTP/1.1"
    # The game's code must arrive as WebAssembly for the fast start.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".ttf": "font/ttf",
        ".webmanifest": "application/manifest+json",
        ".map": "application/json",
    }

    # A response's headers wait in the buffer for its body, so that a small
    # one goes out in one write, not as headers and body in two segments; a
    # big one goes in writes of this size. Each response is flushed at its
    # end (the server does that after every request).
    wbufsize = 256 * 1024

    def setup(self):
        super().setup()
        # A response that goes out in more than one write (a big one): with
        # Nagle's algorithm on, its last small write waits for the browser's
        # delayed acknowledgement of the one before (about 40 ms a response
        # on a kept-alive connection), and the page asks for some thirty
        # files.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the folder's redirect, as ever
            path = os.path.join(path, "index.html")
        accepted = {
            part.split(";")[0].strip()
            for part in self.headers.get("Accept-Encoding", "").split(",")
        }
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        f = open(encoded, "rb")
        try:
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def end_headers(self):
        # The files change with every build: the browser asks each time.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass

    def handle(self):
        # A browser that went away mid-file (a closed tab) is no fault here.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"roofjump is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""scripts/web_serve.py: what it sends, and that no response waits on
Nagle's algorithm (TCP_NODELAY on every connection it takes)."""
import functools
import http.client
import http.server
import os
import socket
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import web_serve  # noqa: E402


class Served(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        with open(os.path.join(self.folder.name, "index.html"), "w") as f:
            f.write("<!doctype html><title>roofjump</title>")
        with open(os.path.join(self.folder.name, "roofjump.wasm"), "wb") as f:
            f.write(b"\0asm" + bytes(60))
        self.nodelay = []
        seen = self.nodelay

        class Watched(web_serve.Handler):
            def handle(self):
                seen.append(self.connection.getsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY))
                super().handle()

        handler = functools.partial(Watched, directory=self.folder.name)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.folder.cleanup()

    def test_kept_alive_responses_go_out_at_once(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        try:
            for path, kind in (("/", "text/html"), ("/roofjump.wasm", "application/wasm")):
                connection.request("GET", path)
                response = connection.getresponse()
                self.assertEqual(response.status, 200, path)
                self.assertEqual(response.getheader("Content-Type").split(";")[0], kind, path)
                self.assertEqual(response.getheader("Cache-Control"), "no-cache", path)
                response.read()
        finally:
            connection.close()
        # Both requests came over one connection, and it had Nagle off.
        self.assertEqual(len(self.nodelay), 1)
        self.assertNotEqual(self.nodelay[0], 0)


if __name__ == "__main__":
    unittest.main()

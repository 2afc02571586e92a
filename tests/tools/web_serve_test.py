#!/usr/bin/env python3
"""scripts/web_serve.py: what it sends, whole and with its headers, and that
no response waits on Nagle's algorithm (TCP_NODELAY on every connection it
takes) nor goes out as headers and body in writes of their own."""
import functools
import gzip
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
        # Big enough to take more than one of the server's writes.
        self.big = bytes(range(256)) * 2000
        with open(os.path.join(self.folder.name, "FALL1.bmp"), "wb") as f:
            f.write(self.big)
        self.script = b"export const x = 1;\n" * 50
        with open(os.path.join(self.folder.name, "roofjump.js"), "wb") as f:
            f.write(self.script)
        with open(os.path.join(self.folder.name, "roofjump.js.gz"), "wb") as f:
            f.write(gzip.compress(self.script))
        self.map = b'{"version":3,"sources":[],"mappings":""}'
        with open(os.path.join(self.folder.name, "roofjump.js.map"), "wb") as f:
            f.write(self.map)
        self.nodelay = []
        self.writes = []  # the bytes of each write to the socket
        self.finished = threading.Event()  # a connection was done with
        seen, writes, finished = self.nodelay, self.writes, self.finished

        class Watched(web_serve.Handler):
            def setup(self):
                super().setup()
                # Below the buffer, if there is one.
                raw = getattr(self.wfile, "raw", self.wfile)
                write = raw.write

                def watched(data):
                    sent = write(data)
                    writes.append(bytes(data)[:sent])
                    return sent

                raw.write = watched

            def handle(self):
                seen.append(self.connection.getsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY))
                super().handle()

            def finish(self):
                super().finish()
                finished.set()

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

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        try:
            connection.request("GET", path, headers=headers or {})
            response = connection.getresponse()
            body = response.read()
        finally:
            connection.close()
        # The server has written down every write of the connection once it
        # is done with it (the guard only keeps a broken server from hanging
        # the test).
        self.assertTrue(self.finished.wait(60), "the server never finished the connection")
        self.finished.clear()
        return response, body

    def test_responses_are_whole_with_their_headers(self):
        # (path, Accept-Encoding, status, type, encoding, body)
        cases = (
            ("/roofjump.js", "", 200, "text/javascript", None, self.script),
            ("/roofjump.js", "gzip", 200, "text/javascript", "gzip", self.script),
            ("/roofjump.js.map", "gzip", 200, "application/json", None, self.map),
            ("/FALL1.bmp", "gzip, br", 200, "image/bmp", None, self.big),
            ("/MISSING.bmp", "", 404, "text/html", None, None),
        )
        for path, accepted, status, kind, encoding, body in cases:
            with self.subTest(path=path, accepted=accepted):
                response, got = self.get(path, {"Accept-Encoding": accepted})
                self.assertEqual(response.status, status)
                self.assertEqual(response.getheader("Content-Type").split(";")[0], kind)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(int(response.getheader("Content-Length")), len(got))
                if encoding == "gzip":
                    got = gzip.decompress(got)
                if body is not None:
                    self.assertEqual(got, body)

    def test_a_small_response_goes_out_in_one_write(self):
        response, body = self.get("/roofjump.js")
        self.assertEqual(body, self.script)
        self.assertEqual(len(self.writes), 1, [len(w) for w in self.writes])
        self.assertTrue(self.writes[0].startswith(b"HTTP/1.1 200"))
        self.assertTrue(self.writes[0].endswith(self.script))

    def test_a_big_response_goes_out_whole_in_big_writes(self):
        response, body = self.get("/FALL1.bmp")
        self.assertEqual(body, self.big)
        sent = b"".join(self.writes)
        self.assertTrue(sent.startswith(b"HTTP/1.1 200"))
        self.assertTrue(sent.endswith(self.big))
        # The headers went with the start of the body, not on their own.
        self.assertTrue(self.big[:1000] in self.writes[0], "the headers went out on their own")


if __name__ == "__main__":
    unittest.main()

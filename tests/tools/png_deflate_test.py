#!/usr/bin/env python3
"""scripts/png_deflate.py on PNG files written as the icon generator writes
them (stored blocks): smaller, the same pixels, the other chunks kept; files
that are not whole PNGs refused and left alone."""

import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "png_deflate.py"
SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def chunks(data):
    pos, out = len(SIGNATURE), []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        crc = data[pos + 8 + length : pos + 12 + length]
        out.append((kind, body, crc == struct.pack(">I", zlib.crc32(kind + body))))
        pos += 12 + length
    return out


def star_png(size, idat_parts=1, text=None):
    """An RGBA picture, mostly transparent, its rows in zlib's stored blocks."""
    rows = b""
    for y in range(size):
        row = bytearray(4 * size)
        for x in range(size):
            if abs(x - size // 2) + abs(y - size // 2) < size // 3:
                row[4 * x : 4 * x + 4] = bytes((220, 20, 30, 255))
        rows += b"\x00" + bytes(row)
    stream = zlib.compress(rows, 0)
    step = -(-len(stream) // idat_parts)
    out = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    if text:
        out += chunk(b"tEXt", text)
    for i in range(0, len(stream), step):
        out += chunk(b"IDAT", stream[i : i + step])
    return out + chunk(b"IEND", b""), rows


class PngDeflateTest(unittest.TestCase):
    def run_script(self, *files):
        return subprocess.run(
            [sys.executable, str(SCRIPT), *map(str, files)], capture_output=True, text=True
        )

    def test_smaller_with_the_same_pixels_and_chunks(self):
        cases = {
            "one image chunk": dict(size=64),
            "image data over three chunks, and a text chunk": dict(
                size=96, idat_parts=3, text=b"Software\x00roofjump"
            ),
        }
        for what, case in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                png, rows = star_png(**case)
                path = Path(folder) / "icon.png"
                path.write_bytes(png)
                result = self.run_script(path)
                self.assertEqual(result.returncode, 0, result.stderr)
                out = path.read_bytes()
                self.assertTrue(out.startswith(SIGNATURE))
                self.assertLess(len(out), len(png) // 10)
                parts = chunks(out)
                self.assertTrue(all(ok for _, _, ok in parts), "every CRC matches")
                kinds = [kind for kind, _, _ in parts]
                expected = [b"IHDR"] + ([b"tEXt"] if case.get("text") else []) + [b"IDAT", b"IEND"]
                self.assertEqual(kinds, expected)
                self.assertEqual(parts[0][1], chunks(png)[0][1], "the header is kept")
                idat = b"".join(body for kind, body, _ in parts if kind == b"IDAT")
                self.assertEqual(zlib.decompress(idat), rows, "the same pixels")

    def test_not_a_whole_png_is_refused_and_left_alone(self):
        png, _ = star_png(16)
        cases = {
            "not a PNG": (b"BM" + b"\x00" * 60, "is not a PNG file"),
            "cut inside a chunk": (png[:60], "ends inside"),
            "broken image data": (
                SIGNATURE + chunk(b"IDAT", b"\x78\x01garbage") + chunk(b"IEND", b""),
                "png_deflate:",
            ),
        }
        for what, (data, says) in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / "icon.png"
                path.write_bytes(data)
                result = self.run_script(path)
                self.assertEqual(result.returncode, 1)
                self.assertIn(says, result.stderr)
                self.assertEqual(path.read_bytes(), data)


if __name__ == "__main__":
    unittest.main()

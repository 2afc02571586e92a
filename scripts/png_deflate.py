#!/usr/bin/env python3
"""Compresses PNG files in place: their image data deflated by zlib at level
9, every other chunk kept as it is. The icon generator writes its pixels in
stored blocks, uncompressed (a 512 x 512 icon is 1 MB), so that it needs no
compression library; a site sends its icons and keeps them offline, so it
wants them small. The pixels stay the same, byte for byte.

Usage: png_deflate.py FILE...
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data, name):
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{name} is not a PNG file")
    pos = len(SIGNATURE)
    while pos < len(data):
        if pos + 12 > len(data):
            raise ValueError(f"{name} ends inside a chunk")
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + length]
        if len(body) != length:
            raise ValueError(f"{name} ends inside its {kind.decode('latin-1')} chunk")
        yield kind, body
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def deflated(data, name):
    parts = list(chunks(data, name))
    pixels = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    out = [SIGNATURE]
    for kind, body in parts:
        if kind == b"IDAT":
            if pixels is None:
                continue  # the image data goes in one chunk, where the first was
            body, pixels = zlib.compress(pixels, 9), None
        out.append(chunk(kind, body))
    return b"".join(out)


def main():
    for name in sys.argv[1:]:
        with open(name, "rb") as f:
            data = f.read()
        try:
            smaller = deflated(data, name)
        except (ValueError, zlib.error) as e:
            print(f"png_deflate: {e}", file=sys.stderr)
            return 1
        if len(smaller) < len(data):
            with open(name, "wb") as f:
                f.write(smaller)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the screen capture tool bar's three 18 x 18 pictures into runtime/res as PNG files.

Our own plain drawings on a transparent ground: 10396 save (a disk), 10397 close (a cross) and
10398 copy (two sheets). Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os
import struct
import zlib

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "res")
SIZE = 18
INK = (40, 90, 160, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, pixels):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def frame(pixels, left, top, right, bottom):
    for x in range(left, right + 1):
        pixels[top][x] = pixels[bottom][x] = INK
    for y in range(top, bottom + 1):
        pixels[y][left] = pixels[y][right] = INK


def save(pixels):
    frame(pixels, 2, 2, 15, 15)
    for y in range(3, 7):
        for x in range(5, 13):
            pixels[y][x] = INK


def close(pixels):
    for i in range(3, 15):
        pixels[i][i] = pixels[i][17 - i] = INK


def copy(pixels):
    frame(pixels, 2, 2, 10, 12)
    frame(pixels, 7, 5, 15, 15)


def main():
    os.makedirs(RES, exist_ok=True)
    for number, draw in ((10396, save), (10397, close), (10398, copy)):
        pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
        draw(pixels)
        write_png(os.path.join(RES, "%d.png" % number), pixels)


if __name__ == "__main__":
    main()

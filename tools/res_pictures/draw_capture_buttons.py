#!/usr/bin/env python3
"""Draws the screen capture's pictures as PNG files: the tool bar's three 18 x 18 buttons into
runtime/res and the watermark laid over every captured picture into runtime/Face/3/images.

Our own plain drawings on a transparent ground: 10396 save (a disk), 10397 close (a cross) and
10398 copy (two sheets); the watermark is a half-transparent plate with a frame and a small chart
line. Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os
import struct
import zlib

RUNTIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime")
RES = os.path.join(RUNTIME, "res")
WATERMARK = os.path.join(RUNTIME, "Face", "3", "images", "shuiyin.png")
SIZE = 18
MARK_WIDTH = 40
MARK_HEIGHT = 16
PLATE = (255, 255, 255, 110)
MARK_INK = (200, 40, 40, 200)
INK = (40, 90, 160, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, pixels):
    width, height = len(pixels[0]), len(pixels)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def frame(pixels, left, top, right, bottom, ink=INK):
    for x in range(left, right + 1):
        pixels[top][x] = pixels[bottom][x] = ink
    for y in range(top, bottom + 1):
        pixels[y][left] = pixels[y][right] = ink


def watermark():
    pixels = [[PLATE] * MARK_WIDTH for _ in range(MARK_HEIGHT)]
    frame(pixels, 0, 0, MARK_WIDTH - 1, MARK_HEIGHT - 1, MARK_INK)
    heights = (11, 9, 10, 6, 7, 4)
    for step in range(len(heights) - 1):
        x0, x1 = 4 + step * 6, 4 + (step + 1) * 6
        for x in range(x0, x1 + 1):
            y = heights[step] + (heights[step + 1] - heights[step]) * (x - x0) // (x1 - x0)
            pixels[y][x] = MARK_INK
    return pixels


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
    os.makedirs(os.path.dirname(WATERMARK), exist_ok=True)
    write_png(WATERMARK, watermark())


if __name__ == "__main__":
    main()

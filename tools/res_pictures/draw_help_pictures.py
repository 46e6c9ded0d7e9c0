#!/usr/bin/env python3
"""Draws the price table's first-use help overlay into runtime/Face/3/images.

Our own plain drawing, 24-bit BMP files "报价-<colour template>.bmp" for the templates the program
ships ("黑色经典", "白色经典") and for an installation that has not chosen one yet (""). The overlay
window cuts away the pixels of the page background colour, so each picture's outside is that
colour (black for the dark templates, white for the light one) and nothing inside uses it. The OK
and Cancel areas sit where "LoginPos.cfg" [CDlgTransparent_Report] says. The texts are set by
pango-view (WenQuanYi Micro Hei); run it from anywhere; it rewrites the files it owns and nothing
else.
"""
import os
import struct
import subprocess
import tempfile
import zlib

from draw_skin_pictures import box, write_bmp

RUNTIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime")
SIZE = (480, 280)
OK_AREA = (356, 228, 104, 32)
CANCEL_AREA = (446, 8, 24, 24)
PANEL = (250, 251, 253)
ACCENT = (58, 164, 243)
INK = (40, 52, 66)
LIGHT_INK = (254, 254, 254)
TEMPLATES = {"": (0, 0, 0), "黑色经典": (0, 0, 0), "白色经典": (255, 255, 255)}
TITLE = "报价表的用法"
LINES = [
    "· 点击列头按该列排序，再点一次顺序反过来",
    "· 双击一行，打开该品种的分时走势",
    "· 直接键入代码或拼音首字母，查找品种",
    "· 右键点击表格，选择栏目、板块与更多功能",
]


def read_png(path):
    """The RGBA rows of an 8-bit, non-interlaced RGBA PNG file, as pango-view writes them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                best = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[i] = (line[i] + best) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return rows


def text(rows, left, top, words, colour, size):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "text.png")
        hex_colour = "#%02x%02x%02x" % colour
        subprocess.run(["pango-view", "-q", "--dpi=96", "--margin=0", "--background=transparent",
                        "--foreground=" + hex_colour, "--font=WenQuanYi Micro Hei %d" % size,
                        "--text=" + words, "-o", path], check=True)
        glyphs = read_png(path)
    for y, line in enumerate(glyphs):
        for x, (r, g, b, a) in enumerate(line):
            if a == 0 or not (0 <= top + y < len(rows) and 0 <= left + x < len(rows[0])):
                continue
            under = rows[top + y][left + x]
            rows[top + y][left + x] = tuple(round(u + (c - u) * a / 255) for u, c in zip(under, (r, g, b)))


def fill(rows, left, top, width, height, colour):
    for y in range(top, top + height):
        for x in range(left, left + width):
            rows[y][x] = colour


def overlay(key):
    width, height = SIZE
    rows = [[key] * width for _ in range(height)]
    # The panel, its corners rounded by leaving them in the key colour.
    for y in range(height):
        inset = max(0, 4 - y, y - (height - 5))
        for x in range(inset, width - inset):
            rows[y][x] = PANEL
    fill(rows, 0, 0, width, 4, key)
    fill(rows, 4, 0, width - 8, 4, ACCENT)
    box(rows, 0, 4, width - 1, height - 1, ACCENT)
    text(rows, 24, 22, TITLE, INK, 15)
    for i, words in enumerate(LINES):
        text(rows, 28, 66 + 36 * i, words, INK, 12)
    left, top, w, h = OK_AREA
    fill(rows, left, top, w, h, ACCENT)
    text(rows, left + 20, top + 6, "我知道了", LIGHT_INK, 11)
    left, top, w, h = CANCEL_AREA
    for d in range(6, w - 6):
        for t in (0, 1):
            rows[top + d][left + d + t - 1] = INK
            rows[top + d][left + w - 1 - d - t + 1] = INK
    return rows


def main():
    folder = os.path.join(RUNTIME, "Face", "3", "images")
    for name, key in TEMPLATES.items():
        write_bmp(os.path.join(folder, "报价-%s.bmp" % name), overlay(key))


if __name__ == "__main__":
    main()

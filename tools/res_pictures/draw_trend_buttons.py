#!/usr/bin/env python3
"""Draws the title buttons of the intraday trend pane into runtime/ObjectButtomDir.

Our own plain 16 x 16 drawings, each in the light skin and, under black/ as "<name>_black.bmp", in
the dark one: hide and show the left view (Left, Right), the big and small view (bigview, smallview)
and the latest-price line shown or hidden (NewPriceShow, NewPriceHide). 24-bit BMP files.
Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os
import struct

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "ObjectButtomDir")
SIZE = 16
SKINS = {
    "light": {"paper": (224, 224, 224), "ink": (40, 40, 40), "mark": (200, 0, 0)},
    "black": {"paper": (24, 24, 24), "ink": (220, 220, 220), "mark": (255, 80, 80)},
}


def arrow(pixels, ink, pointing_left):
    for row in range(4, 12):
        reach = 7 - abs(row - 7.5) + 0.5
        for step in range(int(reach)):
            x = 5 + step if pointing_left else 10 - step
            pixels[row][x] = ink


def frame(pixels, ink, inset):
    for i in range(inset, SIZE - inset):
        pixels[inset][i] = pixels[SIZE - 1 - inset][i] = ink
        pixels[i][inset] = pixels[i][SIZE - 1 - inset] = ink


def price_line(pixels, ink, mark, crossed):
    for x in range(2, 14):
        pixels[8][x] = ink
    for y in range(6, 11):
        for x in range(11, 14):
            pixels[y][x] = mark
    if crossed:
        for i in range(3, 13):
            pixels[i][i] = mark


DRAWINGS = {
    "Left.bmp": lambda p, s: arrow(p, s["ink"], True),
    "Right.bmp": lambda p, s: arrow(p, s["ink"], False),
    "bigview.bmp": lambda p, s: frame(p, s["ink"], 1),
    "smallview.bmp": lambda p, s: frame(p, s["ink"], 4),
    "NewPriceShow.bmp": lambda p, s: price_line(p, s["ink"], s["mark"], False),
    "NewPriceHide.bmp": lambda p, s: price_line(p, s["ink"], s["mark"], True),
}


def write_bmp(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    row_size = (width * 3 + 3) // 4 * 4
    data = b""
    for row in reversed(pixels):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        data += line + b"\0" * (row_size - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def draw_all(drawings):
    """Writes every drawing in both skins: the light one as the name, the dark one under black/."""
    os.makedirs(os.path.join(FOLDER, "black"), exist_ok=True)
    for name, draw in drawings.items():
        for skin, colours in SKINS.items():
            pixels = [[colours["paper"]] * SIZE for _ in range(SIZE)]
            draw(pixels, colours)
            path = os.path.join(FOLDER, name) if skin == "light" else os.path.join(FOLDER, "black", name + "_black.bmp")
            write_bmp(path, pixels)


def main():
    draw_all(DRAWINGS)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the page tool bar's picture strip (res/26031.bmp) and the tool bars' overflow glyphs
(res/16129.bmp) into runtime/res.

Our own plain drawings, 24-bit BMP files. The page strip holds one 16x15 picture per button in the
four greys the tool bar maps to the system's colours (black, dark grey, light grey, white), on the
light grey that becomes the button face; the glyph strip holds 22 glyphs 9 pixels wide and 13 high: 0 and 21 the
overflow marks of a bar along the top, 18 and 19 those of a bar along a side, on a magenta
see-through ground. Run it from anywhere;
it rewrites the two files and nothing else.
"""
import os

from draw_trend_buttons import write_bmp

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "res")
SEE = (255, 0, 255)
BLACK, DARK, LIGHT, WHITE = (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)


def box(pixels, x0, y0, x1, y1, colour, ox=0):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixels[y][ox + x] = colour


def frame(pixels, x0, y0, x1, y1, colour, ox=0):
    for x in range(x0, x1 + 1):
        pixels[y0][ox + x] = pixels[y1][ox + x] = colour
    for y in range(y0, y1 + 1):
        pixels[y][ox + x0] = pixels[y][ox + x1] = colour


def page_strip():
    count, width, height = 10, 16, 15
    pixels = [[LIGHT] * (count * width) for _ in range(height)]
    for i in range(count):
        ox = i * width
        box(pixels, 2, 2, 13, 12, WHITE, ox)
        frame(pixels, 2, 2, 13, 12, DARK, ox)
        # A mark per picture: a bar of its own height, so the buttons tell apart.
        box(pixels, 4 + (i % 8), 11 - i, 5 + (i % 8), 11, BLACK, ox)
    write_bmp(os.path.join(RES, "26031.bmp"), pixels)


def glyph_strip():
    count, width, height = 22, 9, 13
    pixels = [[SEE] * (count * width) for _ in range(height)]
    for i in (0, 21):
        ox = i * width
        for k in range(3):
            for y in range(3 + k, 10 - k):
                pixels[y][ox + 2 + k] = BLACK
                pixels[y][ox + 5 + k] = BLACK
    for i in (18, 19):
        ox = i * width
        for k in range(3):
            for x in range(1 + k, 8 - k):
                pixels[3 + k][ox + x] = BLACK
                pixels[7 + k][ox + x] = BLACK
    write_bmp(os.path.join(RES, "16129.bmp"), pixels)


if __name__ == "__main__":
    page_strip()
    glyph_strip()

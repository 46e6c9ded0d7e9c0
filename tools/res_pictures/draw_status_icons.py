#!/usr/bin/env python3
"""Draws the status bar's connection and alarm pictures and the caption's feedback button into runtime/Face.

Our own plain 16 x 16 drawings in the skins of draw_trend_buttons.py, the light ones ("...白.bmp")
under Face/3/images and the dark ones ("...黑.bmp") under Face/5/images: connected (two bars lit),
connected while a channel is busy or missing (one bar lit), disconnected (a cross) and the alarm
bell. Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os

from draw_trend_buttons import SIZE, SKINS, write_bmp

FACE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "Face")
FOLDERS = {"light": ("3", "白"), "black": ("5", "黑")}
LIT = (0, 190, 0)


def signal(pixels, ink, lit_bars):
    for i, height in enumerate((4, 7, 10)):
        x = 3 + i * 4
        colour = LIT if i < lit_bars + 1 else ink
        for y in range(13 - height, 13):
            pixels[y][x] = pixels[y][x + 1] = colour


def cut(pixels, ink, mark):
    signal(pixels, ink, -1)
    for i in range(3, 13):
        pixels[i][i] = pixels[i][15 - i] = mark


def speech(pixels, ink, mark):
    for y in range(3, 10):
        for x in range(2, 14):
            edge = y in (3, 9) or x in (2, 13)
            pixels[y][x] = ink if edge else pixels[y][x]
    for step in range(3):
        pixels[10 + step][5 - step] = ink
    for x in (5, 8, 11):
        pixels[6][x - 1] = mark


def bell(pixels, ink, mark):
    for y in range(4, 11):
        reach = 2 + (y - 4) // 2
        for x in range(8 - reach, 8 + reach):
            pixels[y][x] = mark
    for x in range(3, 13):
        pixels[11][x] = ink
    pixels[12][7] = pixels[12][8] = pixels[3][7] = pixels[3][8] = ink


DRAWINGS = {
    "通讯状态": lambda p, s: signal(p, s["ink"], 2),
    "通讯状态2": lambda p, s: signal(p, s["ink"], 0),
    "断开连接": lambda p, s: cut(p, s["ink"], s["mark"]),
    "预警": lambda p, s: bell(p, s["ink"], s["mark"]),
    "feedback.bmp": lambda p, s: speech(p, s["ink"], s["mark"]),
}


def main():
    for skin, (kind, shade) in FOLDERS.items():
        folder = os.path.join(FACE, kind, "images")
        os.makedirs(folder, exist_ok=True)
        colours = SKINS[skin]
        for name, draw in DRAWINGS.items():
            pixels = [[colours["paper"]] * SIZE for _ in range(SIZE)]
            draw(pixels, colours)
            write_bmp(os.path.join(folder, name + shade + ".bmp"), pixels)


if __name__ == "__main__":
    main()

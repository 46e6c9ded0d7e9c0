#!/usr/bin/env python3
"""Draws the top buttons of the K-line pane into runtime/ObjectButtomDir.

Our own plain 16 x 16 drawings in the skins of draw_trend_buttons.py: the cross cursor switched on
and off (TrackingcrossTrue, Trackingcross), the right margin of the bars (KlineRightMargin) and the
jump to the newest bar switched on and off (NewKLineTrue, NewKLine), and the history player (Replay). The "on" pictures carry the
skin's mark colour. Run it from anywhere; it rewrites the files it owns and nothing else.
"""
from draw_trend_buttons import draw_all


def cross(pixels, colour):
    for i in range(2, 14):
        pixels[7][i] = pixels[i][7] = colour


def right_margin(pixels, ink, mark):
    # Three bars, then an empty stretch up to a bracket at the right edge.
    for x, (top, bottom) in zip((2, 5, 8), ((5, 12), (3, 10), (6, 13))):
        for y in range(top, bottom):
            pixels[y][x] = pixels[y][x + 1] = ink
    for y in range(2, 14):
        pixels[y][13] = mark
    for x in range(11, 14):
        pixels[2][x] = pixels[13][x] = mark


def newest_bar(pixels, ink, colour):
    # An arrow pointing at the newest bar at the right edge.
    for x in range(2, 10):
        pixels[8][x] = colour
    for step in range(1, 4):
        pixels[8 - step][9 - step] = pixels[8 + step][9 - step] = colour
    for y in range(3, 14):
        pixels[y][12] = pixels[y][13] = ink


def player(pixels, ink, mark):
    # A play triangle after two bars.
    for y in range(4, 12):
        pixels[y][2] = pixels[y][4] = ink
    for x in range(7, 14):
        half = (13 - x) * 4 // 6
        for y in range(8 - half, 8 + half + 1):
            pixels[y][x] = mark


DRAWINGS = {
    "TrackingcrossTrue.bmp": lambda p, s: cross(p, s["mark"]),
    "Trackingcross.bmp": lambda p, s: cross(p, s["ink"]),
    "KlineRightMargin.bmp": lambda p, s: right_margin(p, s["ink"], s["mark"]),
    "NewKLineTrue.bmp": lambda p, s: newest_bar(p, s["ink"], s["mark"]),
    "NewKLine.bmp": lambda p, s: newest_bar(p, s["ink"], s["ink"]),
    "Replay.bmp": lambda p, s: player(p, s["ink"], s["mark"]),
}


def main():
    draw_all(DRAWINGS)


if __name__ == "__main__":
    main()

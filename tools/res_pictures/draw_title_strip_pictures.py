#!/usr/bin/env python3
"""Draws the pictures of the title strips' self-drawn buttons into runtime/Face.

Our own plain plates, 65 x 25, on which the bar writes each button's caption in white: the light
skin's plates ("<name>白.bmp", hot "<name>白.bmp.bmp") under Face/3/images and the dark skin's
("<name>黑.bmp", "<name>黑.bmp.bmp") under Face/5/images; the strips' small pictures at their left
end (Face/3/images) and the strips' background band in both skins. Run it from anywhere; it
rewrites the files it owns and nothing else.
"""
import os

from draw_trend_buttons import write_bmp

FACE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "Face")
BUTTONS = ["沪深", "港股", "分时", "日线", "周线", "自选", "热门", "更多", "多股"]
STRIP_PICTURES = ["行情.bmp", "分析.bmp", "工具.bmp", "资讯.bmp", "专区.bmp"]
PLATES = {
    # face, shade, normal plate, hot plate, edge
    "light": ("3", "白", (46, 104, 176), (70, 140, 220), (30, 70, 130)),
    "black": ("5", "黑", (58, 58, 66), (96, 96, 116), (120, 120, 130)),
}
BACKS = {"3": ((214, 222, 234), (180, 192, 210)), "5": ((48, 48, 54), (28, 28, 32))}


def plate(width, height, fill, edge):
    pixels = [[fill] * width for _ in range(height)]
    for x in range(width):
        pixels[0][x] = pixels[height - 1][x] = edge
    for y in range(height):
        pixels[y][0] = pixels[y][width - 1] = edge
    return pixels


def band(width, height, top, bottom):
    rows = []
    for y in range(height):
        t = y / max(height - 1, 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        rows.append([colour] * width)
    return rows


def main():
    for face, shade, normal, hot, edge in PLATES.values():
        folder = os.path.join(FACE, face, "images")
        os.makedirs(folder, exist_ok=True)
        for name in BUTTONS:
            path = os.path.join(folder, name + shade + ".bmp")
            write_bmp(path, plate(65, 25, normal, edge))
            write_bmp(path + ".bmp", plate(65, 25, hot, edge))
        write_bmp(os.path.join(folder, "left_toolbar_back.bmp"), band(8, 30, *BACKS[face]))
    light = os.path.join(FACE, "3", "images")
    for name in STRIP_PICTURES:
        write_bmp(os.path.join(light, name), plate(24, 30, PLATES["light"][2], PLATES["light"][4]))


if __name__ == "__main__":
    main()

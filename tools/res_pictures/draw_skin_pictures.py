#!/usr/bin/env python3
"""Draws the main window's skin into runtime/Face and runtime/Setting.

Our own plain drawings, 24-bit BMP files. Face 2 (white skin) and face 4 (black skin) get the title
row's band ("title_LeftRight"), the caption area's fill ("title_Mid"), the menu row's background
("menu_back") and the caption buttons with their hover variants ("最小化", "最大化", "缩小",
"关闭" and "...2"); face 2 also gets "关闭2.bmp", which sizes the caption buttons, and the left logo
"LeftLogo.bmp" (its upper half shows in a bar of half its height). Setting gets the program icon
"title_icon.bmp". Run it from anywhere; it rewrites the files it owns and
nothing else.
"""
import os

from draw_trend_buttons import write_bmp as write_picture

RUNTIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime")
BAND_HEIGHT = 30
BUTTON = (24, 22)

SKINS = {
    "白": {"face": "2", "top": (250, 251, 253), "bottom": (224, 230, 238), "mid_top": (243, 246, 250),
           "mid_bottom": (214, 222, 233), "menu_top": (246, 248, 251), "menu_bottom": (232, 236, 242),
           "ink": (70, 76, 88), "hover": (204, 214, 230)},
    "黑": {"face": "4", "top": (58, 62, 70), "bottom": (32, 35, 41), "mid_top": (50, 54, 62),
           "mid_bottom": (26, 28, 33), "menu_top": (44, 47, 54), "menu_bottom": (30, 32, 37),
           "ink": (206, 210, 218), "hover": (78, 86, 100)},
}
CLOSE_HOVER = (220, 40, 50)
WHITE = (255, 255, 255)


def write_bmp(path, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_picture(path, rows)


def blend(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def gradient(width, height, top, bottom):
    return [[blend(top, bottom, y / max(1, height - 1))] * width for y in range(height)]


def put(rows, x, y, colour):
    if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
        rows[y][x] = colour


def line(rows, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(rows, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def box(rows, left, top, right, bottom, colour):
    line(rows, left, top, right, top, colour)
    line(rows, left, bottom, right, bottom, colour)
    line(rows, left, top, left, bottom, colour)
    line(rows, right, top, right, bottom, colour)


def caption_button(kind, skin, hot):
    width, height = BUTTON
    paper = skin["hover"] if hot else skin["mid_top"]
    ink = skin["ink"]
    if hot and kind == "关闭":
        paper, ink = CLOSE_HOVER, WHITE
    rows = [[paper] * width for _ in range(height)]
    cx, cy = width // 2, height // 2
    if kind == "最小化":
        line(rows, cx - 5, cy + 4, cx + 5, cy + 4, ink)
        line(rows, cx - 5, cy + 3, cx + 5, cy + 3, ink)
    elif kind == "最大化":
        box(rows, cx - 5, cy - 5, cx + 5, cy + 5, ink)
        line(rows, cx - 5, cy - 4, cx + 5, cy - 4, ink)
    elif kind == "缩小":
        box(rows, cx - 5, cy - 2, cx + 2, cy + 5, ink)
        line(rows, cx - 2, cy - 5, cx + 5, cy - 5, ink)
        line(rows, cx + 5, cy - 5, cx + 5, cy + 2, ink)
        line(rows, cx - 2, cy - 5, cx - 2, cy - 2, ink)
    else:
        line(rows, cx - 5, cy - 5, cx + 5, cy + 5, ink)
        line(rows, cx - 5, cy + 5, cx + 5, cy - 5, ink)
        line(rows, cx - 4, cy - 5, cx + 5, cy + 4, ink)
        line(rows, cx - 5, cy + 4, cx + 4, cy - 5, ink)
    return rows


def program_icon():
    """A red and a green candle on a gold disc, 20 x 20."""
    size = 20
    rows = [[(250, 251, 253)] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if (x - 9.5) ** 2 + (y - 9.5) ** 2 <= 90:
                rows[y][x] = (236, 176, 40)
    for x, top, bottom, colour in ((6, 5, 14, (214, 40, 40)), (12, 7, 16, (20, 150, 60))):
        line(rows, x + 1, top - 2, x + 1, bottom + 2, colour)
        for y in range(top, bottom):
            for dx in range(3):
                rows[y][x + dx] = colour
    return rows


def left_logo():
    """The logo in the upper half of a picture twice the bar's height."""
    width, height = 40, 2 * BAND_HEIGHT
    rows = gradient(width, height, (214, 40, 40), (150, 20, 20))
    for i in range(6, BAND_HEIGHT - 6):
        line(rows, 8, BAND_HEIGHT - 6, 8 + (i - 6), i, WHITE)
    return rows


def main():
    for shade, skin in SKINS.items():
        images = os.path.join(RUNTIME, "Face", skin["face"], "images")
        write_bmp(os.path.join(images, "title_LeftRight" + shade + ".bmp"),
                  gradient(8, BAND_HEIGHT, skin["top"], skin["bottom"]))
        write_bmp(os.path.join(images, "title_Mid" + shade + ".bmp"),
                  gradient(8, BAND_HEIGHT, skin["mid_top"], skin["mid_bottom"]))
        write_bmp(os.path.join(images, "menu_back" + shade + ".bmp"),
                  gradient(8, BAND_HEIGHT, skin["menu_top"], skin["menu_bottom"]))
        for kind in ("最小化", "最大化", "缩小", "关闭"):
            write_bmp(os.path.join(images, kind + shade + ".bmp"), caption_button(kind, skin, False))
            write_bmp(os.path.join(images, kind + "2" + shade + ".bmp"), caption_button(kind, skin, True))
    white = os.path.join(RUNTIME, "Face", "2", "images")
    write_bmp(os.path.join(white, "关闭2.bmp"), [[SKINS["白"]["mid_top"]] * (BUTTON[0] + 2)] * (BUTTON[1] + 2))
    write_bmp(os.path.join(white, "LeftLogo.bmp"), left_logo())
    write_bmp(os.path.join(RUNTIME, "Setting", "title_icon.bmp"), program_icon())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the floating quote windows' and the mini window's skins into runtime/Face/3 and /5.

Our own plain drawings, 24-bit BMP files: face 3 is the light scheme ("白", "Mini.bmp"), face 5 the
dark one ("黑", "Mini_black.bmp"). The floating window gets its background and its close and settings
boxes with their hover variants; the mini window its background (300 pixels wide, whose top 80 rows
are the quote band) and its four-button strip with the hover variant. Run it from anywhere; it
rewrites the files it owns and nothing else.
"""
import os

from draw_skin_pictures import box, gradient, line, write_bmp

RUNTIME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime")
FLOAT_SIZE = (190, 120)
FLOAT_BOX = (20, 23)
MINI_SIZE = (300, 420)
MINI_BAND = 80
STRIP = (84, 21)

SCHEMES = {
    "3": {"float": "白", "mini": "", "top": (246, 248, 252), "bottom": (222, 228, 238),
          "band": (232, 238, 246), "ink": (70, 76, 88), "hover": (204, 214, 230)},
    "5": {"float": "黑", "mini": "_black", "top": (40, 43, 50), "bottom": (18, 20, 24),
          "band": (30, 33, 39), "ink": (206, 210, 218), "hover": (78, 86, 100)},
}
CLOSE_HOVER = (220, 40, 50)


def close_box(scheme, hover):
    width, height = FLOAT_BOX
    rows = [[CLOSE_HOVER if hover else scheme["top"]] * width for _ in range(height)]
    ink = (255, 255, 255) if hover else scheme["ink"]
    line(rows, 6, 7, 13, 14, ink)
    line(rows, 13, 7, 6, 14, ink)
    return rows


def settings_box(scheme, hover):
    width, height = FLOAT_BOX
    rows = [[scheme["hover"] if hover else scheme["top"]] * width for _ in range(height)]
    box(rows, 5, 7, 14, 15, scheme["ink"])
    line(rows, 7, 11, 12, 11, scheme["ink"])
    return rows


def mini_background(scheme):
    width, height = MINI_SIZE
    rows = gradient(width, MINI_BAND, scheme["top"], scheme["band"])
    rows += [[scheme["bottom"]] * width for _ in range(height - MINI_BAND)]
    box(rows, 0, 0, width - 1, height - 1, scheme["ink"])
    return rows


def mini_strip(scheme, hover):
    width, height = STRIP
    rows = [[scheme["hover"] if hover else scheme["band"]] * width for _ in range(height)]
    # Four 24-pixel buttons from the right: close, minimise, main window, settings.
    for i in range(4):
        right = width - 1 - 24 * i
        box(rows, right - 20, 3, right - 3, height - 4, scheme["ink"])
    return rows


def main():
    for face, scheme in SCHEMES.items():
        images = os.path.join(RUNTIME, "Face", face, "images")
        shade = scheme["float"]
        write_bmp(os.path.join(images, "悬浮窗_背景_" + shade + ".bmp"),
                  gradient(FLOAT_SIZE[0], FLOAT_SIZE[1], scheme["top"], scheme["bottom"]))
        write_bmp(os.path.join(images, "悬浮窗_关闭前_" + shade + ".bmp"), close_box(scheme, False))
        write_bmp(os.path.join(images, "悬浮窗_关闭后_" + shade + ".bmp"), close_box(scheme, True))
        write_bmp(os.path.join(images, "悬浮窗_设置前_" + shade + ".bmp"), settings_box(scheme, False))
        write_bmp(os.path.join(images, "悬浮窗_设置后_" + shade + ".bmp"), settings_box(scheme, True))
        suffix = scheme["mini"]
        write_bmp(os.path.join(images, "Mini" + suffix + ".bmp"), mini_background(scheme))
        write_bmp(os.path.join(images, "Mini_Button" + suffix + ".bmp"), mini_strip(scheme, False))
        write_bmp(os.path.join(images, "Mini_ButtonAdv" + suffix + ".bmp"), mini_strip(scheme, True))


if __name__ == "__main__":
    main()

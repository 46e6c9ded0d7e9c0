#!/usr/bin/env python3
"""Draws the trading-system signal pictures of the K-line into runtime/Face/3/images.

Our own plain drawing: "personalbuy.png", a red arrow pointing up at the bar's low with a "B" plate
under it (24 x 30, its top 12 px below the low), and "personalsell.png", a green arrow pointing down
at the bar's high with an "S" plate above it (30 x 30, its bottom 12 px above the high). The outside
is transparent. Run it from anywhere; it rewrites the two files and nothing else.
"""
import os

from draw_capture_buttons import write_png

IMAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "Face", "3", "images")
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BUY = (230, 40, 40, 255)
SELL = (20, 170, 60, 255)
# 5 x 7 letters, one string per row.
LETTERS = {
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "S": [".1111", "1....", "1....", ".111.", "....1", "....1", "1111."],
}


def arrow(pixels, centre, tip, length, up, ink):
    """A filled arrow head of the given length from the tip, and a 4 px shaft after it."""
    step = 1 if up else -1
    for d in range(length):
        y = tip + d * step
        half = min(d, length // 2)
        for x in range(centre - half, centre + half + 1):
            pixels[y][x] = ink
        if d >= length // 2:
            for x in range(centre - 2, centre + 2):
                pixels[y][x] = ink


def plate(pixels, top, letter, ink):
    width = len(pixels[0])
    left = (width - 13) // 2
    for y in range(top, top + 13):
        for x in range(left, left + 13):
            pixels[y][x] = ink
    for row, bits in enumerate(LETTERS[letter]):
        for column, bit in enumerate(bits):
            if bit == "1":
                pixels[top + 3 + row][left + 4 + column] = WHITE


def picture(width, letter, ink, up):
    pixels = [[CLEAR] * width for _ in range(30)]
    if up:
        arrow(pixels, width // 2, 0, 16, True, ink)
        plate(pixels, 17, letter, ink)
    else:
        plate(pixels, 0, letter, ink)
        arrow(pixels, width // 2, 29, 16, False, ink)
    return pixels


def main():
    write_png(os.path.join(IMAGES, "personalbuy.png"), picture(24, "B", BUY, True))
    write_png(os.path.join(IMAGES, "personalsell.png"), picture(30, "S", SELL, False))


if __name__ == "__main__":
    main()

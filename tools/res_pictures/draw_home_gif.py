#!/usr/bin/env python3
"""Writes the status bar's animated home picture (runtime/Setting/home.gif) and the three-frame
GIF the picture control's tests play (lmr/ui/testdata/three_frames.gif). Our own drawings."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def lzw_uncompressed(indices, min_code_size=2):
    # A clear code before every two pixels keeps every code min_code_size + 1 bits wide, so the
    # data needs no real compression and any decoder reads it.
    clear, end, width = 1 << min_code_size, (1 << min_code_size) + 1, min_code_size + 1
    codes = []
    for i, index in enumerate(indices):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits, count, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray([min_code_size])
    for start in range(0, len(out), 255):
        chunk = out[start:start + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def gif(width, height, palette, frames):
    """frames: (left, top, w, h, pixels, delay, disposal); palette of four colours."""
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x81, 0, 0)
    for colour in palette:
        out += bytes(colour)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for left, top, w, h, pixels, delay, disposal in frames:
        out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, disposal << 2, delay, 0, 0)
        out += struct.pack("<BHHHHB", 0x2C, left, top, w, h, 0)
        out += lzw_uncompressed(pixels)
    out += b"\x3B"
    return bytes(out)


def filled(w, h, index):
    return [index] * (w * h)


def house(window):
    # A roof, walls and a door on white; the window lit (2) or dark (1).
    w, h = 24, 16
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if y < 7:
                inside = abs(x - 12) <= y + 4 and y >= 1
                row.append(1 if inside else 0)
            elif 5 <= x <= 18:
                if 13 <= x <= 15 and y >= 11:
                    row.append(0)
                elif 8 <= x <= 10 and 9 <= y <= 11:
                    row.append(window)
                else:
                    row.append(1)
            else:
                row.append(0)
        rows += row
    return rows


def main():
    palette = [(255, 255, 255), (200, 40, 40), (40, 160, 60), (40, 60, 200)]
    home = gif(24, 16, [(236, 233, 216), (150, 70, 40), (250, 210, 60), (40, 60, 120)],
               [(0, 0, 24, 16, house(3), 80, 0), (0, 0, 24, 16, house(2), 80, 0)])
    with open(os.path.join(ROOT, "runtime", "Setting", "home.gif"), "wb") as f:
        f.write(home)
    frames = [(0, 0, 8, 8, filled(8, 8, 1), 10, 0),
              (2, 2, 4, 4, filled(4, 4, 2), 50, 2),
              (0, 0, 2, 2, filled(2, 2, 3), 3, 1)]
    with open(os.path.join(ROOT, "lmr", "ui", "testdata", "three_frames.gif"), "wb") as f:
        f.write(gif(8, 8, palette, frames))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the program's small pictures into runtime/res.

The pictures are our own plain drawings: the caption help button, the list's check boxes, the
shared item pictures with the charts' small icons, the data tip's lock and close buttons, the main tool bar's strip, the drag cursors and the
program's other pointers, the trading-system test's result rows, the alarm lists' rows, the formula editor's compile
result rows and function categories, the report list's menu images, the history player's buttons, the default server's mark, the communication settings' tree icons, the dial-up
icons and the program icon; and, in runtime/Setting, the connection splash with its lit close spot and the account page's
two faces (password and SMS code) and the sign-up dialog's face, each with its buttons lit and
captioned (the captions need pango-view of pango1.0-tools). Bitmaps are 24-bit BMP files, the icon and
the cursors 32-bit ICO and CUR files.
Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os
import struct
import subprocess
import tempfile
import zlib

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "res")
SETTING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "Setting")

TEAL = (0, 128, 128)  # the mask colour 0x808000 of the help button and the item strip
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
FACE = (192, 192, 192)
RED = (255, 0, 0)


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]
        self.alpha = [[255] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.put(x, top, colour)
            self.put(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.put(left, y, colour)
            self.put(right - 1, y, colour)

    def glyph(self, left, top, rows, colour):
        for dy, row in enumerate(rows):
            for dx, mark in enumerate(row):
                if mark == "#":
                    self.put(left + dx, top + dy, colour)


def png_alpha(data):
    """The alpha channel of an 8-bit RGBA PNG without interlacing, as rows of 0-255 values."""
    pos, width, height, idat = 8, 0, 0, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "pango-view wrote an unexpected PNG"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([line[x * 4 + 3] for x in range(width)])
        previous = line
    return rows


def label(c, box, text, colour=WHITE, size=11):
    """Writes a caption centred in the box, rendered by pango-view (pango1.0-tools) in the program's
    Chinese face."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "label.png")
        subprocess.run(["pango-view", "--text=" + text, "--font=WenQuanYi Micro Hei %d" % size, "--margin=0",
                        "--background=transparent", "--foreground=white", "-q", "-o", path], check=True)
        with open(path, "rb") as png:
            alpha = png_alpha(png.read())
    left, top, right, bottom = box
    x0, y0 = (left + right - len(alpha[0])) // 2, (top + bottom - len(alpha)) // 2
    for dy, row in enumerate(alpha):
        for dx, a in enumerate(row):
            x, y = x0 + dx, y0 + dy
            if a and 0 <= x < c.width and 0 <= y < c.height:
                under = c.pixels[y][x]
                c.pixels[y][x] = tuple((v * a + u * (255 - a)) // 255 for v, u in zip(colour, under))


QUESTION = [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "]
CHECK = ["      #", "     ##", "#   ## ", "## ##  ", " ###   ", "  #    "]
CROSS = ["#     #", " #   # ", "  # #  ", "   #   ", "  # #  ", " #   # ", "#     #"]
ARROW = ["#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#",
         "#....####", "#.#..#", "##  #..#", "#   #..#", "     #..#", "     ###"]


def write_bmp(name, canvas, folder=RES):
    row_bytes = (canvas.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        data += row + bytes(row_bytes - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(header + info + data)


def icon_image(canvas):
    pixels = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x]
            pixels += bytes((b, g, r, canvas.alpha[y][x]))
    mask_row = ((canvas.width + 31) // 32) * 4
    mask = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(mask_row)
        for x in range(canvas.width):
            if canvas.alpha[y][x] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0,
                       0, 0)
    return info + pixels + mask


def write_icon_file(name, canvases, hotspot=None):
    kind = 2 if hotspot else 1
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for canvas, image in zip(canvases, images):
        a, b = hotspot if hotspot else (1, 32)
        out += struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0, 0, a, b, len(image), offset)
        offset += len(image)
    with open(os.path.join(RES, name), "wb") as f:
        f.write(out + b"".join(images))


def help_button():
    c = Canvas(16, 14, TEAL)
    c.rect(0, 0, 16, 14, FACE)
    c.frame(0, 0, 16, 14, GREY)
    c.glyph(5, 3, QUESTION, BLACK)
    write_bmp("28637.bmp", c)


# The default server's mark in the communication settings' server list: a green tick on white, white
# being the list's transparent colour.
def default_server_mark():
    c = Canvas(16, 16, WHITE)
    c.glyph(4, 5, CHECK, (0, 140, 0))
    c.glyph(5, 5, CHECK, (0, 140, 0))
    write_bmp("11003.bmp", c)


# The tree icons of the communication settings: servers (a stack of boxes) and the network (two
# linked screens), on magenta, the sheet's transparent colour.
def settings_icons():
    servers = Canvas(32, 32, (255, 0, 255))
    for top in (4, 13, 22):
        servers.rect(6, top, 26, top + 7, (60, 90, 150))
        servers.frame(6, top, 26, top + 7, BLACK)
        servers.rect(20, top + 2, 23, top + 4, (40, 220, 40))
    write_bmp("USERINFO_1_0.bmp", servers)
    network = Canvas(32, 32, (255, 0, 255))
    for left, top in ((2, 4), (16, 16)):
        network.rect(left, top, left + 14, top + 10, (200, 220, 240))
        network.frame(left, top, left + 14, top + 10, BLACK)
    network.rect(9, 14, 10, 22, BLACK)
    network.rect(9, 21, 16, 22, BLACK)
    write_bmp("USERINFO_2.bmp", network)


def check_boxes():
    # Unchecked, checked, and the same two greyed; white around the boxes is transparent.
    c = Canvas(64, 16, WHITE)
    for i in range(4):
        left = i * 16 + 2
        c.frame(left, 2, left + 13, 15, GREY if i < 2 else FACE)
        c.rect(left + 1, 3, left + 12, 14, (250, 250, 250))
        if i % 2:
            c.glyph(left + 3, 5, CHECK, BLACK if i < 2 else GREY)
    write_bmp("28604.bmp", c)


def formula_check_boxes():
    # The formula import and export tree's ticks: unchecked, checked, and partly checked (a grey
    # square inside the box); red is the mask colour.
    c = Canvas(48, 16, (255, 0, 0))
    for i in range(3):
        left = i * 16 + 2
        c.frame(left, 2, left + 13, 15, GREY)
        c.rect(left + 1, 3, left + 12, 14, WHITE)
        if i == 1:
            c.glyph(left + 3, 5, CHECK, BLACK)
        elif i == 2:
            c.rect(left + 4, 6, left + 9, 11, GREY)
    write_bmp("311.bmp", c)


UP_ARROW = ["   #   ", "  ###  ", " ##### ", "#######", "  ###  ", "  ###  ", "  ###  ", "  ###  "]
DOWN_ARROW = list(reversed(UP_ARROW))
DISC = ["  ####  ", " ###### ", "########", "########", "########", "########", " ###### ", "  ####  "]
DIAMOND = ["   #   ", "  ###  ", " ##### ", "#######", " ##### ", "  ###  ", "   #   "]
UP_TRIANGLE = ["    #    ", "   ###   ", "  #####  ", " ####### ", "#########"]
DOWN_TRIANGLE = list(reversed(UP_TRIANGLE))
STAR = ["    #    ", "    #    ", "   ###   ", "#########", " ####### ", "  #####  ", "  ## ##  ", " ##   ## "]
FLAG = ["######", "#######", "######", "#     ", "#     ", "#     ", "#     ", "#     "]
LETTER_B = ["#### ", "#   #", "#### ", "#   #", "#   #", "#### "]
LETTER_S = [" ####", "#    ", " ### ", "    #", "    #", "#### "]
LETTER_I = ["#", " ", "#", "#", "#", "#"]
NOTE = ["######", "#    #", "# ## #", "#    #", "# ## #", "#    #", "######"]
BARS = ["    #", "  # #", "  # #", "# # #", "# # #", "# # #"]

DARK_RED = (200, 0, 0)
DARK_GREEN = (0, 160, 0)
YELLOW = (240, 200, 0)
BLUE = (40, 80, 220)
ORANGE = (240, 130, 20)

# The formula language's icons by their number 1 to 16 (images 133 down to 118 of the strip), and
# the colours of the icons numbered 0 and below (images 106 to 117).
FORMULA_ICONS = [(UP_ARROW, DARK_RED), (DOWN_ARROW, DARK_GREEN), (DISC, DARK_RED), (DISC, DARK_GREEN),
                 (DIAMOND, YELLOW), (DISC, BLUE), (FLAG, DARK_RED), (FLAG, DARK_GREEN), (UP_TRIANGLE, DARK_RED),
                 (DOWN_TRIANGLE, DARK_GREEN), (STAR, YELLOW), (CROSS, WHITE), (LETTER_B, DARK_RED),
                 (LETTER_S, DARK_GREEN), (DIAMOND, BLUE), (STAR, ORANGE)]
LOW_ICON_COLOURS = [DARK_RED, DARK_GREEN, BLUE, YELLOW, ORANGE, WHITE, (130, 60, 170), (0, 150, 150),
                    (160, 160, 160), (230, 100, 30), (90, 160, 230), (200, 200, 80)]

# The chart's own icons among the strip's 134: title icons, bar markers, the move-cost buttons, the
# stars of the star map, and the news bar's announcement; (picture, colour) each, the rest of the
# strip stays transparent.
CHART_ICONS = {
    9: (BARS, BLUE), 11: (DIAMOND, ORANGE), 12: (BARS, (200, 200, 200)), 18: (NOTE, (220, 160, 0)),
    21: (BARS, DARK_RED), 22: (UP_TRIANGLE, BLUE), 24: (LETTER_B, YELLOW), 25: (DIAMOND, (90, 160, 230)),
    27: (CROSS, WHITE), 33: (DISC, (160, 160, 160)), 42: (NOTE, YELLOW), 49: (CROSS, DARK_RED),
    56: (LETTER_I, YELLOW), 57: (BARS, YELLOW), 58: (DISC, YELLOW), 59: (DIAMOND, YELLOW), 66: (BARS, WHITE),
    67: (BARS, BLACK), 68: (NOTE, BLUE), 70: (FLAG, BLUE), 91: (STAR, (160, 160, 160)), 92: (STAR, YELLOW),
    93: (STAR, DARK_RED), 94: (STAR, WHITE), 95: (STAR, ORANGE), 96: (STAR, (255, 80, 80)),
    97: (LETTER_B, ORANGE), 98: (DISC, ORANGE),
}


def centred_glyph(c, index, rows, colour):
    width = max(len(row) for row in rows)
    c.glyph(index * 16 + (16 - width) // 2, (16 - len(rows)) // 2, rows, colour)


def item_images():
    # The settings' shared pictures on the teal mask: eight item tiles with a small mark (the trees
    # and lists show them), then the chart's icons and the formula icons.
    colours = [(200, 40, 40), (40, 140, 40), (40, 80, 200), (220, 160, 0), (130, 60, 170), (0, 150, 150),
               (90, 90, 90), (230, 100, 30)]
    c = Canvas(16 * 134, 18, TEAL)
    for i, colour in enumerate(colours):
        left = i * 16
        c.rect(left + 2, 3, left + 14, 15, colour)
        c.frame(left + 2, 3, left + 14, 15, BLACK)
        c.rect(left + 5, 6, left + 11, 8, WHITE)
    for index, (rows, colour) in CHART_ICONS.items():
        centred_glyph(c, index, rows, colour)
    for number, (rows, colour) in enumerate(FORMULA_ICONS, start=1):
        centred_glyph(c, 133 - (number - 1), rows, colour)
    for k, colour in enumerate(LOW_ICON_COLOURS):
        centred_glyph(c, 106 + k, DISC, colour)
    write_bmp("28601.bmp", c)


def tip_buttons():
    for name, locked in (("28594.bmp", True), ("28595.bmp", False)):
        c = Canvas(14, 14, FACE)
        c.rect(3, 7, 11, 13, (200, 150, 0))
        c.frame(3, 7, 11, 13, BLACK)
        shackle_left = 4 if locked else 7
        c.frame(shackle_left, 2, shackle_left + 6, 8, BLACK)
        write_bmp(name, c)
    c = Canvas(14, 14, FACE)
    c.glyph(3, 3, CROSS, BLACK)
    write_bmp("140.bmp", c)


def tool_bar_strip():
    count = 20
    c = Canvas(24 * count, 24, FACE)
    for i in range(count):
        left = i * 24
        shade = (40 + (i * 53) % 180, 60 + (i * 97) % 160, 80 + (i * 31) % 150)
        c.rect(left + 4, 4, left + 20, 20, shade)
        c.frame(left + 4, 4, left + 20, 20, BLACK)
        for k in range(i % 5 + 1):
            c.rect(left + 6 + 3 * k, 16, left + 8 + 3 * k, 18, WHITE)
    write_bmp("28598.bmp", c)


# The report list's edit and header commands, 16 x 15 each: cut, copy, paste, undo, the column
# chooser and the two sorts.
MENU_GLYPHS = [
    ["#   #", " # # ", "  #  ", " # # ", "## ##", "## ##"],
    ["#### ", "#  ##", "# #  #", "# #  #", "### #", "  ####"],
    [" ### ", "#####", "#   #", "# ##  ", "# #  #", "### ##"],
    ["  #   ", " ##   ", "######", " ##  #", "  #  #", "    ##"],
    ["# # #", "# # #", "# # #", "# # #", "# # #", "# # #"],
    ["  #  ", " ### ", "#####", "  #  ", "  #  ", "  #  "],
    ["  #  ", "  #  ", "  #  ", "#####", " ### ", "  #  "],
]


def menu_images():
    c = Canvas(16 * len(MENU_GLYPHS), 15, FACE)
    for i, glyph in enumerate(MENU_GLYPHS):
        c.glyph(i * 16 + 5, 4, glyph, (0, 0, 128))
    write_bmp("129.bmp", c)


# The history player's tool bar, 16 x 15 each in its button order (play, one back, ten back, ten
# forward, one forward, first bar, last bar) and then the pause face; and its go button's arrow.
REPLAY_GLYPHS = [
    ["#     ", "##    ", "###   ", "####  ", "##### ", "####  ", "###   ", "##    ", "#     "],
    ["   #", "  ##", " ###", "####", " ###", "  ##", "   #"],
    ["   #   #", "  ##  ##", " ### ###", "########", " ### ###", "  ##  ##", "   #   #"],
    ["#   #   ", "##  ##  ", "### ### ", "########", "### ### ", "##  ##  ", "#   #   "],
    ["#   ", "##  ", "### ", "####", "### ", "##  ", "#   "],
    ["#    #", "#   ##", "#  ###", "# ####", "#  ###", "#   ##", "#    #"],
    ["#    #", "##   #", "###  #", "#### #", "###  #", "##   #", "#    #"],
    ["## ##", "## ##", "## ##", "## ##", "## ##", "## ##", "## ##"],
]
GO_ARROW = ["     #   ", "     ##  ", "#########", "##########", "#########", "     ##  ", "     #   "]


def replay_pictures():
    c = Canvas(16 * len(REPLAY_GLYPHS), 15, FACE)
    for i, glyph in enumerate(REPLAY_GLYPHS):
        width = max(len(row) for row in glyph)
        c.glyph(i * 16 + (16 - width) // 2, (15 - len(glyph)) // 2, glyph, (0, 0, 128))
    write_bmp("125.bmp", c)
    c = Canvas(16, 15, FACE)
    c.glyph(3, 4, GO_ARROW, (0, 110, 0))
    write_bmp("10284.bmp", c)


def arrow_column_picture():
    """The report's arrow column: a click on the left half opens the technical analysis (candles),
    on the right half the intraday trend (a price line); the symbols fill the top 14 rows."""
    c = Canvas(32, 32, BLACK)
    red, green, yellow = (230, 40, 40), (40, 200, 80), (240, 220, 60)
    for left, top, bottom, colour in ((2, 3, 10, red), (7, 5, 12, green), (12, 1, 8, red)):
        c.rect(left, top, left + 3, bottom, colour)
        for y in range(top - 1, bottom + 2):
            c.put(left + 1, y, colour)
    points = [(17, 10), (20, 7), (23, 9), (26, 4), (30, 6)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for x, y in segment_points(x0, y0, x1, y1):
            c.put(x, y, yellow)
    write_bmp("28597.bmp", c)


def drag_cursor(name, sign):
    c = Canvas(32, 32, WHITE)
    for y in range(32):
        for x in range(32):
            c.alpha[y][x] = 0
    for dy, row in enumerate(ARROW):
        for dx, mark in enumerate(row):
            if mark in "#.":
                c.put(dx, dy, BLACK if mark == "#" else WHITE)
                c.alpha[dy][dx] = 255
    c.frame(12, 18, 24, 28, BLACK)
    for y in range(19, 27):
        for x in range(13, 23):
            c.put(x, y, WHITE)
            c.alpha[y][x] = 255
        c.alpha[y][12] = c.alpha[y][23] = 255
    for x in range(12, 24):
        c.alpha[18][x] = c.alpha[27][x] = 255
    if sign:
        c.rect(15, 22, 21, 23, BLACK)
        c.rect(17, 20, 19, 25, BLACK)
    write_icon_file(name, [c], hotspot=(0, 0))


def clear_cursor_canvas():
    c = Canvas(32, 32, WHITE)
    for y in range(32):
        for x in range(32):
            c.alpha[y][x] = 0
    return c


def ink(c, x, y, colour):
    if 0 <= x < 32 and 0 <= y < 32:
        c.put(x, y, colour)
        c.alpha[y][x] = 255


def segment_points(x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    return [(round(x0 + (x1 - x0) * k / steps), round(y0 + (y1 - y0) * k / steps)) for k in range(steps + 1)]


def stroke(c, segments):
    """Black lines with a white edge, so the pointer shows on dark and light charts alike."""
    points = [p for seg in segments for p in segment_points(*seg)]
    for x, y in points:
        for ex in (x - 1, x, x + 1):
            for ey in (y - 1, y, y + 1):
                if 0 <= ex < 32 and 0 <= ey < 32 and c.alpha[ey][ex] == 0:
                    ink(c, ex, ey, WHITE)
    for x, y in points:
        ink(c, x, y, BLACK)


def double_arrow(x0, y0, x1, y1):
    """A line with arrow heads at both ends (axis-aligned or diagonal)."""
    dx, dy = (x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0)
    # Each head is two short strokes turned back from its tip.
    heads = []
    for tx, ty, sx, sy in ((x0, y0, dx, dy), (x1, y1, -dx, -dy)):
        if sx == 0:
            heads += [(tx, ty, tx - 3, ty + 3 * sy), (tx, ty, tx + 3, ty + 3 * sy)]
        elif sy == 0:
            heads += [(tx, ty, tx + 3 * sx, ty - 3), (tx, ty, tx + 3 * sx, ty + 3)]
        else:
            heads += [(tx, ty, tx + 4 * sx, ty), (tx, ty, tx, ty + 4 * sy)]
    return [(x0, y0, x1, y1)] + heads


SHAPES = {
    "crosshair": ([(15, 4, 15, 12), (15, 18, 15, 26), (4, 15, 12, 15), (18, 15, 26, 15)], (15, 15)),
    "ibeam": ([(15, 6, 15, 24), (12, 6, 18, 6), (12, 24, 18, 24)], (15, 15)),
    "move": (double_arrow(15, 4, 15, 26) + double_arrow(4, 15, 26, 15), (15, 15)),
    "size_ns": (double_arrow(15, 5, 15, 25), (15, 15)),
    "size_we": (double_arrow(5, 15, 25, 15), (15, 15)),
    "size_nwse": (double_arrow(7, 7, 23, 23), (15, 15)),
    "magnifier": ([(9, 5, 15, 5), (15, 5, 19, 9), (19, 9, 19, 15), (19, 15, 15, 19), (15, 19, 9, 19),
                   (9, 19, 5, 15), (5, 15, 5, 9), (5, 9, 9, 5), (18, 18, 26, 26), (19, 18, 27, 26)], (12, 12)),
    "hand": ([(10, 4, 10, 17), (13, 4, 13, 17), (10, 4, 13, 4), (13, 9, 19, 9), (16, 9, 16, 13), (19, 9, 22, 10),
              (22, 10, 22, 20), (6, 14, 10, 17), (6, 14, 9, 22), (9, 22, 12, 26), (12, 26, 20, 26),
              (20, 26, 22, 20)], (11, 4)),
    "eraser": ([(8, 18, 18, 8), (18, 8, 24, 14), (24, 14, 14, 24), (14, 24, 8, 18), (11, 15, 17, 21)], (9, 22)),
    # Over the splitter bars: the bar's line with arrows pointing across it.
    "split_we": ([(16, 6, 16, 26), (5, 16, 13, 16), (5, 16, 8, 13), (5, 16, 8, 19), (19, 16, 27, 16),
                  (27, 16, 24, 13), (27, 16, 24, 19)], (16, 16)),
    "split_ns": ([(5, 14, 25, 14), (5, 18, 25, 18), (15, 4, 15, 11), (15, 4, 12, 7), (15, 4, 18, 7),
                  (15, 21, 15, 28), (15, 28, 12, 25), (15, 28, 18, 25)], (15, 16)),
    "arrow_box": (None, (0, 0)),
}


def shaped_cursor(name, shape):
    segments, hotspot = SHAPES[shape]
    c = clear_cursor_canvas()
    if segments is None:
        for dy, row in enumerate(ARROW):
            for dx, mark in enumerate(row):
                if mark in "#.":
                    ink(c, dx, dy, BLACK if mark == "#" else WHITE)
        stroke(c, [(13, 19, 19, 19), (19, 19, 19, 25), (19, 25, 13, 25), (13, 25, 13, 19)])
    else:
        stroke(c, segments)
    write_icon_file(name, [c], hotspot=hotspot)


# The program's own pointers: which picture each cursor resource shows is ours to choose.
CURSORS = {
    28541: "hand", 28542: "move", 28543: "size_ns", 28544: "size_we", 28545: "size_nwse", 28546: "crosshair",
    28549: "split_we", 28550: "arrow_box", 28551: "split_ns", 28552: "crosshair", 28557: "ibeam", 28558: "hand", 28559: "magnifier",
    28562: "crosshair", 28563: "crosshair", 10348: "eraser", 10349: "size_nwse", 10350: "move",
}


def result_images():
    # The trading-system test's result rows: a result, the best result, a gain and a loss, on white.
    c = Canvas(64, 16, WHITE)
    c.frame(2, 2, 14, 14, GREY)
    c.rect(4, 5, 12, 6, BLACK)
    c.rect(4, 8, 12, 9, BLACK)
    c.rect(4, 11, 10, 12, BLACK)
    star = ["   #   ", "   #   ", "#######", " ##### ", "  ###  ", " ## ## ", "##   ##"]
    c.glyph(20, 4, star, (220, 160, 0))
    up = ["   #   ", "  ###  ", " ##### ", "#######", "  ###  ", "  ###  ", "  ###  "]
    c.glyph(36, 4, up, RED)
    c.glyph(52, 4, list(reversed(up)), (0, 150, 0))
    write_bmp("7121.bmp", c)


def alarm_images():
    # The alarm lists' rows, on white (their mask): an alarm that watches (a green bell), one that is
    # off (a grey bell), a fired alarm already seen (a yellow flag) and one just fired (a red flag).
    bell = ["   ##   ", "  ####  ", " ###### ", " ###### ", " ###### ", "########", "########", "   ##   "]
    c = Canvas(64, 16, WHITE)
    centred_glyph(c, 0, bell, DARK_GREEN)
    centred_glyph(c, 1, bell, GREY)
    centred_glyph(c, 2, FLAG, YELLOW)
    centred_glyph(c, 3, FLAG, RED)
    write_bmp("7107.bmp", c)


def compile_result_images():
    # The formula editor's compile result rows: an error (a red cross) and a passed test (a green
    # check mark), on the teal mask colour.
    c = Canvas(32, 16, TEAL)
    c.glyph(4, 4, CROSS, RED)
    c.glyph(4, 5, CROSS, RED)
    c.glyph(20, 5, CHECK, (0, 150, 0))
    c.glyph(20, 6, CHECK, (0, 150, 0))
    write_bmp("134.bmp", c)


def function_category_images():
    # The function browser's categories, one 16-pixel picture per category number: a page with the
    # category's own colour band, on the teal mask colour.
    colours = [(0, 0, 160), (200, 0, 0), (0, 140, 0), (160, 0, 160), (220, 120, 0), (0, 120, 160),
               (120, 60, 0), (0, 0, 0), (200, 160, 0), (0, 160, 120), (100, 100, 200), (160, 0, 60),
               (60, 120, 0)]
    c = Canvas(16 * len(colours), 16, TEAL)
    for index, colour in enumerate(colours):
        left = 16 * index
        c.rect(left + 3, 2, left + 13, 14, WHITE)
        c.frame(left + 3, 2, left + 13, 14, GREY)
        c.rect(left + 5, 4, left + 11, 7, colour)
        c.rect(left + 5, 9, left + 11, 10, GREY)
        c.rect(left + 5, 11, left + 9, 12, GREY)
    write_bmp("133.bmp", c)


def program_icon():
    canvases = []
    for size in (32, 16):
        c = Canvas(size, size, (30, 90, 170))
        c.frame(0, 0, size, size, (10, 40, 90))
        step = size // 8
        for k, height in enumerate((3, 5, 4, 6)):
            left = step + 2 * k * step
            c.rect(left, size - step - height * step, left + step, size - step, (240, 200, 40))
        canvases.append(c)
    write_icon_file("10111.ico", canvases)


# The key list's row icon in the keyboard settings: one key cap, light on a dark rim, with the
# corners and the space around it left transparent.
def key_cap_icon():
    c = Canvas(16, 16, FACE)
    for y in range(16):
        for x in range(16):
            outside = x < 1 or x > 14 or y < 2 or y > 14
            corner = (x in (1, 14)) and (y in (2, 14))
            if outside or corner:
                c.alpha[y][x] = 0
    c.frame(1, 2, 15, 15, GREY)
    c.rect(2, 12, 14, 14, (150, 150, 150))
    c.rect(3, 4, 13, 11, WHITE)
    c.rect(6, 6, 10, 7, BLACK)
    c.rect(6, 8, 10, 9, BLACK)
    write_icon_file("10157.ico", [c])


def dial_up_icons():
    """The dial-up entry (104): a handset over a line; the progress frames (100-103): the same
    handset with a signal dot that walks along the line."""
    def handset(c):
        c.rect(6, 6, 26, 11, BLACK)
        c.rect(6, 11, 11, 16, BLACK)
        c.rect(21, 11, 26, 16, BLACK)
        c.rect(4, 24, 28, 26, GREY)
    c = Canvas(32, 32, FACE)
    handset(c)
    write_icon_file("104.ico", [c])
    for frame in range(4):
        c = Canvas(32, 32, FACE)
        handset(c)
        left = 4 + frame * 6
        c.rect(left, 21, left + 4, 29, RED)
        write_icon_file("%d.ico" % (100 + frame), [c])


# The connection splash: 400 x 250, the close spot at (372, 6)-(392, 26) as "LoginPos.cfg" says, the
# status line on the dark band at the bottom. The "down" picture is the same with the spot lit.
SPLASH_CLOSE = (372, 6, 392, 26)


def splash(lit):
    c = Canvas(400, 250, (20, 60, 120))
    for y in range(0, 220):
        shade = 60 + y // 4
        c.rect(0, y, 400, y + 1, (20, shade, 120 + y // 3))
    c.rect(0, 220, 400, 250, (10, 30, 60))
    for k, height in enumerate((40, 70, 55, 90)):
        left = 40 + 26 * k
        c.rect(left, 170 - height, left + 18, 170, (240, 200, 40))
    left, top, right, bottom = SPLASH_CLOSE
    c.rect(left, top, right, bottom, (200, 40, 40) if lit else (20, 60, 120))
    c.frame(left, top, right, bottom, WHITE)
    for i in range(4, 16):
        c.put(left + i, top + i, WHITE)
        c.put(right - 1 - i, top + i, WHITE)
    write_bmp("SplashScreen_down.bmp" if lit else "SplashScreen.bmp", c, SETTING)


# The account page: 400 x 300 faces whose painted buttons sit where "LoginPos.cfg" puts them. The
# "down" pictures have every button lit; the page shows them only inside the button under the mouse.
PAGE_CLOSE = (372, 6, 392, 26)
PAGE_OK = (40, 180, 360, 216)
PAGE_SWITCH = (40, 230, 190, 254)
PAGE_REGISTER = (210, 230, 280, 254)
PAGE_RESET = (290, 230, 360, 254)
PAGE_FIELDS = {1: [(40, 70, 130, 94), (140, 70, 360, 94), (140, 104, 360, 128)],
               2: [(40, 70, 130, 94), (140, 70, 360, 94), (140, 104, 260, 128)]}


def page_button(c, box, colour, lit):
    left, top, right, bottom = box
    c.rect(left, top, right, bottom, tuple(min(255, v + 50) for v in colour) if lit else colour)
    c.frame(left, top, right, bottom, WHITE)


def account_face(kind, lit):
    c = Canvas(400, 300, (236, 240, 246))
    c.rect(0, 0, 400, 50, (20, 60, 120))
    for k, height in enumerate((14, 24, 18, 30)):
        left = 20 + 12 * k
        c.rect(left, 42 - height, left + 8, 42, (240, 200, 40))
    for left, top, right, bottom in PAGE_FIELDS[kind]:
        c.rect(left - 1, top - 1, right + 1, bottom + 1, GREY)
        c.rect(left, top, right, bottom, WHITE)
    for box, colour, caption in ((PAGE_OK, (30, 110, 200), "登 录"),
                                 (PAGE_SWITCH, (120, 140, 170), "验证码登录" if kind == 1 else "账号密码登录"),
                                 (PAGE_REGISTER, (150, 160, 180), "注册"), (PAGE_RESET, (150, 160, 180), "忘记密码")):
        page_button(c, box, colour, lit)
        label(c, box, caption, size=14 if box == PAGE_OK else 10)
    left, top, right, bottom = PAGE_CLOSE
    c.rect(left, top, right, bottom, (200, 40, 40) if lit else (20, 60, 120))
    for i in range(4, 16):
        c.put(left + i, top + i, WHITE)
        c.put(right - 1 - i, top + i, WHITE)
    write_bmp("Login%d%s.bmp" % (kind, "_down" if lit else ""), c, SETTING)


# The sign-up dialog: a 400 x 300 face with the fields and painted buttons where [REGISTERSeting] of
# "LoginPos.cfg" puts them, captioned, and the cross to cancel.
# "register_Adv.bmp" has every button lit.
REGISTER_CANCEL = (372, 6, 392, 26)
REGISTER_SEND_CODE = (268, 94, 360, 118)
REGISTER_TERMS = (62, 162, 142, 180)
REGISTER_OK = (40, 210, 360, 246)
REGISTER_FIELDS = [(40, 60, 130, 84), (140, 60, 360, 84), (140, 94, 260, 118), (140, 128, 360, 152)]


def register_face(lit):
    c = Canvas(400, 300, (236, 240, 246))
    c.rect(0, 0, 400, 50, (20, 60, 120))
    for left, top, right, bottom in REGISTER_FIELDS:
        c.rect(left - 1, top - 1, right + 1, bottom + 1, GREY)
        c.rect(left, top, right, bottom, WHITE)
    for box, colour, caption in ((REGISTER_OK, (30, 110, 200), "注 册"), (REGISTER_SEND_CODE, (120, 140, 170), "获取验证码"),
                                 (REGISTER_TERMS, (150, 160, 180), "用户协议")):
        page_button(c, box, colour, lit)
        label(c, box, caption, size=14 if box == REGISTER_OK else 9)
    label(c, (140, 10, 260, 40), "新用户注册", size=14)
    left, top, right, bottom = REGISTER_CANCEL
    c.rect(left, top, right, bottom, (200, 40, 40) if lit else (20, 60, 120))
    c.glyph(left + 6, top + 6, CROSS, WHITE)
    write_bmp("register_Adv.bmp" if lit else "register.bmp", c, SETTING)


def main():
    os.makedirs(RES, exist_ok=True)
    splash(False)
    splash(True)
    for kind in (1, 2):
        account_face(kind, False)
        account_face(kind, True)
    register_face(False)
    register_face(True)
    help_button()
    default_server_mark()
    settings_icons()
    check_boxes()
    formula_check_boxes()
    item_images()
    tip_buttons()
    tool_bar_strip()
    arrow_column_picture()
    menu_images()
    replay_pictures()
    drag_cursor("28547.cur", False)
    drag_cursor("28548.cur", True)
    drag_cursor("10351.cur", True)
    drag_cursor("3017.cur", False)
    for resource, shape in CURSORS.items():
        shaped_cursor("%d.cur" % resource, shape)
    result_images()
    alarm_images()
    compile_result_images()
    function_category_images()
    program_icon()
    key_cap_icon()
    dial_up_icons()


if __name__ == "__main__":
    main()

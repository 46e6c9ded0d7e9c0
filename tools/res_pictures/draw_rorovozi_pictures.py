#!/usr/bin/env python3
"""Draws the trading program's skin pictures into runtime/Rorovozi/Res and its icon into
runtime/Rorovozi/res, and writes its default settings file.

The pictures are our own plain drawings: the dark back picture, the title band, the frame buttons,
the trade, send, buy and sell buttons and the tab marks. PNG files, 32-bit RGBA.
Run it from anywhere; it rewrites the files it owns and nothing else.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "Rorovozi")


def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, *path.split("/"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def button(width, height, face, mark=None, edge=(90, 90, 90)):
    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return (*edge, 255)
        if mark and mark(x, y):
            return (230, 230, 230, 255)
        return (*face, 255)
    return pixel


def cross(width, height):
    cx, cy = width // 2, height // 2
    return lambda x, y: abs(x - cx) <= 4 and abs(y - cy) <= 4 and (x - cx == y - cy or x - cx == cy - y)


def square(width, height):
    cx, cy = width // 2, height // 2
    return lambda x, y: (abs(x - cx) == 4 and abs(y - cy) <= 4) or (abs(y - cy) == 4 and abs(x - cx) <= 4)


def bar(width, height):
    cx, cy = width // 2, height // 2
    return lambda x, y: y == cy + 3 and abs(x - cx) <= 4


def main():
    png("Res/Main/back.png", 64, 64, lambda x, y: (28 + y // 16, 30 + y // 16, 34 + y // 16, 255))
    png("Res/Main/title_back.png", 32, 27, lambda x, y: (70 - y, 110 - y, 170 - y, 255))
    states = {"normal": (48, 48, 48), "highlight": (72, 72, 72), "down": (24, 24, 24)}
    for state, face in states.items():
        png(f"Res/Button/btn_close_{state}.png", 39, 20,
            button(39, 20, (200, 40, 40) if state == "highlight" else face, cross(39, 20)))
        png(f"Res/Button/btn_max_{state}.png", 28, 20, button(28, 20, face, square(28, 20)))
        png(f"Res/Button/btn_restore_{state}.png", 28, 20, button(28, 20, face, square(28, 20)))
        png(f"Res/Button/btn_mini_{state}.png", 28, 20, button(28, 20, face, bar(28, 20)))
    for state, face in {"normal": (40, 90, 60), "focus": (50, 120, 80), "down": (30, 70, 45)}.items():
        png(f"Res/main/trade_btn_{state}.png", 92, 26, button(92, 26, face))
    png("Res/main/tab_dots_highlight.png", 80, 25, button(80, 25, (60, 60, 60)))
    png("Res/main/tab_dots_down.png", 80, 25, button(80, 25, (80, 80, 80)))
    for stem, face in {"send_btn": (40, 90, 160), "buy_btn": (190, 50, 50), "sell_btn": (40, 140, 70),
                       "login_btn": (40, 90, 160)}.items():
        for state, shade in {"normal": 0, "highlight": 25, "down": -20, "focus": 10}.items():
            colour = tuple(max(0, min(255, c + shade)) for c in face)
            png(f"Res/Button/{stem}_{state}.png", 98, 42, button(98, 42, colour))
    png("res/128.png", 32, 32, button(32, 32, (40, 90, 160), square(32, 32)))
    write_settings()


def write_settings():
    lines = [
        "[Default]",
        "ServerID=0",
        "[CodeList]",
        "900001=XAUUSD,示例黄金,0.5",
        "900002=XAGUSD,示例白银,0.05",
        "900003=EURUSD,示例欧元,0.0003",
        "900004=USDJPY,示例日元,0.03",
        "900005=OIL,示例原油,0.05",
        "[Error]",
        "-1=交易服务暂时无法连接",
        "-1001=会话已失效，请重新登录",
        "-1002=交易品种不存在",
        "-1003=交易手数不符合条件",
        "-1004=平仓手数超过持仓",
        "[map]",
        "1=XAUUSD",
        "2=XAGUSD",
        "3=EURUSD",
        "",
    ]
    full = os.path.join(ROOT, "Setting", "Config.ini")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write("\r\n".join(lines).encode("gbk"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes runtime/Setting/pyjc.dat: the pinyin character table of the stock-name abbreviations.

Run once by hand; the generated file is kept in the repository. The readings come from the same
dictionary as gen_pinyin_level2.py (Debian's golang-github-mozillazg-go-pinyin-dev). The file is an
INI file in GBK: one section per initial letter A to Z, whose key of the same letter lists, separated
by ",", every two-byte GBK character with a reading that starts with that letter. A character with
several readings of different initials appears under each of them.

usage: gen_pyjc.py [dictionary.go] > runtime/Setting/pyjc.dat
"""
import sys
import unicodedata

from gen_pinyin_level2 import DEFAULT_DICTIONARY, read_dictionary


def initials(readings):
    letters = set()
    for reading in readings.split(","):
        if reading:
            letter = unicodedata.normalize("NFD", reading)[0].upper()
            if "A" <= letter <= "Z":
                letters.add(letter)
    return letters


def gbk_characters():
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            raw = bytes([lead, trail])
            try:
                character = raw.decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(character) == 1:
                yield raw, character


def main():
    dictionary = read_dictionary(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_DICTIONARY)
    sections = {chr(letter): [] for letter in range(ord("A"), ord("Z") + 1)}
    for raw, character in gbk_characters():
        for letter in initials(dictionary.get(ord(character), "")):
            sections[letter].append(raw)
    out = sys.stdout.buffer
    for letter, characters in sections.items():
        out.write(b"[" + letter.encode() + b"]\r\n")
        out.write(letter.encode() + b"=" + b",".join(characters) + b"\r\n")


if __name__ == "__main__":
    main()

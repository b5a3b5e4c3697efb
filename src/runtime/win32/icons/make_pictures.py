#!/usr/bin/env python3
"""Draws the lock windows' pictures and writes them as PNG files (Python 3 standard library only).

    make_pictures.py OUTDIR [HEADER]

lock_backdrop.png    592 x 139: a dark-blue night sky with small white stars (the settings
                     window's backdrop and the lock screen's password panel)
lock_background.png  1920 x 1200: the lock screen's background, the same sky full-screen

With HEADER, also writes that C++ header, which holds both files' bytes as the layouts' pictures
(ui::pictures::kLockBackdrop, kLockBackground). The stars come from a fixed pseudo-random sequence, so every build draws the same pictures.
"""

import os
import sys

from make_icons import png_from_rows


class Sequence:
    """A small linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % bound


def sky(width, height, stars, seed):
    top, bottom = (4, 10, 38), (18, 44, 110)
    rows = []
    for y in range(height):
        t = y / max(height - 1, 1)
        colour = bytes(round(a + (b - a) * t) for a, b in zip(top, bottom))
        rows.append(bytearray(colour * width))
    sequence = Sequence(seed)

    def light(x, y, amount):
        if 0 <= x < width and 0 <= y < height:
            row = rows[y]
            for c in range(3):
                value = row[3 * x + c]
                row[3 * x + c] = value + round((255 - value) * amount)

    for _ in range(stars):
        x, y = sequence.next(width), sequence.next(height)
        kind = sequence.next(10)
        light(x, y, 1.0 if kind < 6 else 0.75)
        if kind >= 8:  # a brighter star: a small cross of softer light around it
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                light(x + dx, y + dy, 0.45)
    return png_from_rows(width, height, 3, [bytes(row) for row in rows])


PICTURES = [
    ("lock_backdrop.png", 592, 139, 160, 7, "kLockBackdrop"),
    ("lock_background.png", 1920, 1200, 2400, 11, "kLockBackground"),
]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    pictures = []
    for name, width, height, stars, seed, symbol in PICTURES:
        data = sky(width, height, stars, seed)
        pictures.append((symbol, name, data))
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)
    if len(argv) > 2:
        write_header(argv[2], pictures)
    return 0


def write_header(path, pictures):
    lines = ["// Drawn by src/runtime/win32/icons/make_pictures.py at build time; not edited by hand.",
             "#pragma once", "", "#include <cstdint>", "", "namespace ui::pictures {", ""]
    for symbol, name, data in pictures:
        lines.append(f"// {name}")
        lines.append(f"inline constexpr std::uint8_t {symbol}[] = {{")
        for at in range(0, len(data), 24):
            lines.append("    " + ", ".join(str(b) for b in data[at:at + 24]) + ",")
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace ui::pictures")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

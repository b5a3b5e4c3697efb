#!/usr/bin/env python3
"""Draws korvane.exe's icons and writes them as .ico files (Python 3 standard library only).

    make_icons.py OUTDIR [--preview]

korvane_main.ico   the window's icon: a shield holding a small network, 256/48/32/24/16 px
korvane_add.ico    a green disc with a plus, 48/32/24 px
korvane_modify.ico a pencil, 48/32/24 px
korvane_delete.ico a red cross, 48/32/24 px
korvane_ok.ico     a green tick, 48/32/24 px
korvane_cancel.ico an orange-red cross on a light disc, 48/32/24 px
korvane_lock.ico   the lock windows' icon: a padlock, 48/32/24/16 px

Every image is 32-bit with alpha. Shapes are signed distance functions in a unit square, so each
size is drawn sharp, with one-pixel antialiasing, rather than scaled from a big picture. The
256-pixel image is stored as PNG, the others as BMP (as Windows's own icons do). --preview also
writes each image as a PNG beside the icons.
"""

import math
import os
import struct
import sys
import zlib

# --- geometry --------------------------------------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def sd(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / length2
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r

    return sd


def polygon(points):
    """Exact signed distance to a simple polygon (negative inside)."""
    n = len(points)

    def sd(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)

    return sd


def cached(shape):
    """The shape, remembering its last answer: for a shape drawn in more than one layer."""
    last = [None, 0.0]

    def sd(x, y):
        if last[0] != (x, y):
            last[0] = (x, y)
            last[1] = shape(x, y)
        return last[1]

    return sd


def bounded(shape, x0, y0, x1, y1):
    """The shape, with a quick answer far outside its bounding box: there the distance to the box,
    which is at most the true one but still more than any outline (grown) or pixel needs."""

    def sd(x, y):
        dx = max(x0 - x, 0.0, x - x1)
        dy = max(y0 - y, 0.0, y - y1)
        if dx > 0.1 or dy > 0.1:
            return math.hypot(dx, dy)
        return shape(x, y)

    return sd


def grown(shape, amount):
    return lambda x, y: shape(x, y) - amount


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def rotated(shape, cx, cy, degrees):
    """The shape, drawn in a frame centred on (cx, cy) and turned by `degrees`."""
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def sd(x, y):
        dx, dy = x - cx, y - cy
        return shape(dx * ca + dy * sa, -dx * sa + dy * ca)

    return sd


def quadratic(p0, p1, p2, steps):
    return [
        ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
         (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
        for t in (k / steps for k in range(steps + 1))
    ]


# --- painting --------------------------------------------------------------------------------


def solid(rgb):
    return lambda x, y: rgb


def vertical(top, bottom, y0, y1):
    def paint(x, y):
        t = (y - y0) / (y1 - y0)
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))

    return paint


def render(size, layers):
    """layers: (shape, paint) pairs, back to front. Gives rows of (r, g, b, a) bytes."""
    pixel = 1.0 / size
    rows = []
    for py in range(size):
        row = []
        y = (py + 0.5) * pixel
        for px in range(size):
            x = (px + 0.5) * pixel
            r = g = b = a = 0.0  # premultiplied
            for shape, paint in layers:
                coverage = 0.5 - shape(x, y) / pixel
                if coverage <= 0.0:
                    continue
                if coverage > 1.0:
                    coverage = 1.0
                cr, cg, cb = paint(x, y)
                keep = 1.0 - coverage
                r = cr * coverage + r * keep
                g = cg * coverage + g * keep
                b = cb * coverage + b * keep
                a = coverage + a * keep
            if a > 0.0:
                row.append((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


# --- the pictures ----------------------------------------------------------------------------

NAVY = (16, 42, 92)
WHITE = (255, 255, 255)


def shield_outline():
    left = quadratic((0.14, 0.20), (0.12, 0.70), (0.50, 0.95), 16)
    right = quadratic((0.50, 0.95), (0.88, 0.70), (0.86, 0.20), 16)
    top = quadratic((0.86, 0.20), (0.50, 0.12), (0.14, 0.20), 10)[1:-1]
    points = left + right[1:] + top
    points = [(0.5 + (px - 0.5) * 1.0, 0.5 + (py - 0.5) * 1.0 + 0.01) for px, py in points]
    xs = [px for px, _ in points]
    ys = [py for _, py in points]
    return cached(bounded(polygon(points), min(xs), min(ys), max(xs), max(ys)))


def main_icon(size):
    shield = shield_outline()
    small = size <= 16
    node_r = 0.1 if small else 0.075
    link_r = 0.045 if small else 0.03
    nodes = [(0.50, 0.36), (0.34, 0.64), (0.66, 0.64)]
    links = union(
        capsule(*nodes[0], *nodes[1], link_r),
        capsule(*nodes[0], *nodes[2], link_r),
        capsule(*nodes[1], *nodes[2], link_r),
    )
    network = cached(union(links, *(circle(x, y, node_r) for x, y in nodes)))
    return [
        (grown(shield, 0.035), solid(NAVY)),
        (shield, vertical((92, 170, 245), (20, 86, 178), 0.15, 0.95)),
        (grown(network, 0.025 if not small else 0.0), solid((12, 60, 130))),
        (network, solid(WHITE)),
    ]


def add_icon(size):
    disc = circle(0.5, 0.5, 0.42)
    arm = 0.075 if size > 24 else 0.09
    plus = cached(union(capsule(0.5, 0.27, 0.5, 0.73, arm), capsule(0.27, 0.5, 0.73, 0.5, arm)))
    return [
        (grown(disc, 0.04), solid((20, 100, 30))),
        (disc, vertical((110, 210, 90), (30, 140, 40), 0.1, 0.9)),
        (plus, solid(WHITE)),
    ]


def modify_icon(size):
    # The pencil drawn along the x axis (tip at the left), then turned to point down-left.
    half = 0.11

    def part(points):
        return rotated(polygon(points), 0.5, 0.5, 45)

    body = part([(-0.22, -half), (0.26, -half), (0.26, half), (-0.22, half)])
    band = part([(0.26, -half), (0.32, -half), (0.32, half), (0.26, half)])
    eraser = part([(0.32, -half), (0.42, -half), (0.42, half), (0.32, half)])
    wood = part([(-0.22, -half), (-0.22, half), (-0.44, 0.0)])
    lead = part([(-0.37, -0.035), (-0.37, 0.035), (-0.44, 0.0)])
    whole = cached(part([(-0.44, 0.0), (-0.22, -half), (0.42, -half), (0.42, half), (-0.22, half)]))
    return [
        (grown(whole, 0.04 if size > 24 else 0.05), solid((70, 50, 20))),
        (body, vertical((255, 210, 60), (230, 150, 20), 0.2, 0.8)),
        (band, solid((170, 170, 180))),
        (eraser, solid((235, 120, 140))),
        (wood, solid((240, 205, 150))),
        (lead, solid((50, 50, 50))),
    ]


def lock_icon(size):
    small = size <= 16
    shackle_r = 0.07 if small else 0.055
    # The shackle: a half ring over the body, its legs running down into it.
    ring = union(capsule(0.32, 0.46, 0.32, 0.30, shackle_r),
                 capsule(0.68, 0.46, 0.68, 0.30, shackle_r),
                 *(capsule(0.5 - 0.18 * math.cos(math.radians(a)),
                           0.30 - 0.18 * math.sin(math.radians(a)),
                           0.5 - 0.18 * math.cos(math.radians(a + 15)),
                           0.30 - 0.18 * math.sin(math.radians(a + 15)), shackle_r)
                   for a in range(0, 180, 15)))
    shackle = cached(ring)
    body = cached(polygon([(0.18, 0.44), (0.82, 0.44), (0.82, 0.90), (0.18, 0.90)]))
    keyhole = union(circle(0.5, 0.62, 0.07 if not small else 0.09),
                    capsule(0.5, 0.62, 0.5, 0.78, 0.03 if not small else 0.045))
    return [
        (grown(shackle, 0.03), solid((60, 60, 70))),
        (shackle, vertical((235, 235, 240), (150, 150, 165), 0.1, 0.46)),
        (grown(body, 0.035), solid((110, 70, 0))),
        (body, vertical((255, 215, 80), (215, 150, 20), 0.44, 0.9)),
        (keyhole, solid((70, 40, 0))),
    ]


def delete_icon(size):
    arm = 0.085 if size > 24 else 0.1
    cross = cached(union(capsule(0.24, 0.24, 0.76, 0.76, arm),
                         capsule(0.76, 0.24, 0.24, 0.76, arm)))
    return [
        (grown(cross, 0.045), solid((110, 10, 10))),
        (cross, vertical((250, 90, 80), (190, 20, 20), 0.2, 0.8)),
    ]


def ok_icon(size):
    # One stroke: a short arm down to the bottom point, a long one up to the right.
    arm = 0.085 if size > 24 else 0.1
    tick = cached(union(capsule(0.20, 0.52, 0.42, 0.74, arm),
                        capsule(0.42, 0.74, 0.80, 0.28, arm)))
    return [
        (grown(tick, 0.045), solid((15, 85, 25))),
        (tick, vertical((120, 220, 90), (30, 150, 45), 0.25, 0.8)),
    ]


def cancel_icon(size):
    disc = circle(0.5, 0.5, 0.42)
    arm = 0.07 if size > 24 else 0.085
    cross = cached(union(capsule(0.33, 0.33, 0.67, 0.67, arm),
                         capsule(0.67, 0.33, 0.33, 0.67, arm)))
    return [
        (grown(disc, 0.035), solid((150, 50, 10))),
        (disc, vertical((255, 246, 236), (250, 222, 200), 0.1, 0.9)),
        (cross, vertical((255, 120, 40), (225, 65, 20), 0.3, 0.7)),
    ]


# --- files -----------------------------------------------------------------------------------


def png_from_rows(width, height, channels, raw_rows):
    """A PNG of 8-bit RGB (channels 3) or RGBA (4) pixels; raw_rows: one bytes object a row."""
    raw = b"".join(b"\x00" + row for row in raw_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_bytes(rows):
    size = len(rows)
    return png_from_rows(size, size, 4,
                         [bytes(c for pixel in row for c in pixel) for row in rows])


def bmp_bytes(rows):
    size = len(rows)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + bytes(mask)


def write_icon(path, images):
    """images: (size, rows) pairs."""
    blobs = [png_bytes(rows) if size >= 256 else bmp_bytes(rows) for size, rows in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, blobs):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blobs))


ICONS = [
    ("korvane_main", main_icon, (256, 48, 32, 24, 16)),
    ("korvane_add", add_icon, (48, 32, 24)),
    ("korvane_modify", modify_icon, (48, 32, 24)),
    ("korvane_delete", delete_icon, (48, 32, 24)),
    ("korvane_ok", ok_icon, (48, 32, 24)),
    ("korvane_cancel", cancel_icon, (48, 32, 24)),
    ("korvane_lock", lock_icon, (48, 32, 24, 16)),
]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    outdir = argv[1]
    preview = "--preview" in argv[2:]
    os.makedirs(outdir, exist_ok=True)
    for name, draw, sizes in ICONS:
        images = [(size, render(size, draw(size))) for size in sizes]
        write_icon(os.path.join(outdir, name + ".ico"), images)
        if preview:
            for size, rows in images:
                with open(os.path.join(outdir, f"{name}_{size}.png"), "wb") as f:
                    f.write(png_bytes(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Checks a screenshot of the game: that it shows a scene and the checkpoint gate.

    tools/check-screenshot.py [--scene-only] FILE.png

Reads the PNG the game writes (8-bit RGBA, unfiltered rows), fails with a line
saying why when the picture is nearly one colour (a blank or cleared frame),
when one colour covers most of it (a flat fill, a frame of fog), or, unless
--scene-only, when too few pixels have the checkpoint gate's glowing mint
green (PropModels::kGateColor, 0.05 1.0 0.62, somewhat fogged with distance).
"""
import struct
import sys
import zlib

MIN_COLOURS = 300
MIN_GATE_PIXELS = 40
MAX_ONE_COLOUR_SHARE = 0.6


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                sys.exit(f"{path}: expected 8-bit RGBA, got depth {depth} colour type {colour}")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    rows = [raw[y * stride:(y + 1) * stride] for y in range(height)]
    if any(r[0] != 0 for r in rows):
        sys.exit(f"{path}: filtered rows are not supported")
    return width, height, b"".join(r[1:] for r in rows)


def is_gate(r, g, b):
    return g > 140 and g > r + 70 and b > 90 and g > b + 15


def main():
    args = sys.argv[1:]
    scene_only = "--scene-only" in args
    args = [a for a in args if a != "--scene-only"]
    if len(args) != 1:
        sys.exit(__doc__)
    path = args[0]
    width, height, pixels = read_png(path)
    colours, gate = {}, 0
    for i in range(0, len(pixels), 4):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        key = (r >> 2, g >> 2, b >> 2)
        colours[key] = colours.get(key, 0) + 1
        gate += is_gate(r, g, b)
    if len(colours) < MIN_COLOURS:
        sys.exit(f"{path}: looks blank: only {len(colours)} colours in {width} x {height}")
    share = max(colours.values()) / (width * height)
    if share > MAX_ONE_COLOUR_SHARE:
        sys.exit(f"{path}: looks flat: one colour covers {share:.0%} of it")
    if not scene_only and gate < MIN_GATE_PIXELS:
        sys.exit(f"{path}: the checkpoint gate's colour is on {gate} pixels, fewer than "
                 f"{MIN_GATE_PIXELS}")
    print(f"{path}: {width} x {height}, {len(colours)} colours, gate colour on {gate} pixels")


if __name__ == "__main__":
    main()

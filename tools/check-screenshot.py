#!/usr/bin/env python3
"""Checks a screenshot of the game: that it shows a scene and the checkpoint gate.

    tools/check-screenshot.py [--scene-only] [--hud | --window] FILE.png

Reads the PNG the game writes (8-bit RGBA, any row filters), fails with a line
saying why when the picture is nearly one colour (a blank or cleared frame),
when one colour covers most of it (a flat fill, a frame of fog), or, unless
--scene-only, when too few pixels have the checkpoint gate's glowing mint
green (PropModels::kGateColor, 0.05 1.0 0.62, somewhat fogged with distance).
With --hud it also fails when a HUD panel kept to the window's edges (the
money top right, the speed bottom centre) shows no white figures where it
should be at this window's size; with --window (a win, fail or pause panel
over the scene) when one of them still shows its figures, since the HUD's
readouts step aside while a window shows.
"""
import struct
import sys
import zlib

MIN_COLOURS = 300
MIN_GATE_PIXELS = 40
MAX_ONE_COLOUR_SHARE = 0.6
# HUD panels in the 1920 x 1080 reference frame (scenes/MapScene.cpp,
# DrivingHudScene.cpp): the edges they keep to, then x, y, width, height as
# laid out for 16:9. A window wider than 2:1 keeps them 6% of its height in
# from the sides (platform/runtime/ui/SafeArea.h).
HUD_PANELS = {
    "money (top right)": ("right", "top", 1400, 20, 500, 80),
    "speed (bottom centre)": ("centre", "bottom", 790, 950, 340, 110),
}
MIN_FIGURE_SHARE = 0.01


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
    stride = width * 4
    out, prior = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(path, kind, row, prior)
        out += row
        prior = row
    return width, height, bytes(out)


def unfilter(path, kind, row, prior):
    """Undoes one row's PNG filter in place (RGBA: the byte to the left is 4 back)."""
    if kind == 0:
        return
    if kind == 2:
        row[:] = bytes((a + b) & 0xFF for a, b in zip(row, prior))
        return
    for i in range(len(row)):
        left = row[i - 4] if i >= 4 else 0
        up = prior[i]
        if kind == 1:
            row[i] = (row[i] + left) & 0xFF
        elif kind == 3:
            row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
        elif kind == 4:
            corner = prior[i - 4] if i >= 4 else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        else:
            sys.exit(f"{path}: unknown row filter {kind}")


def is_gate(r, g, b):
    return g > 140 and g > r + 70 and b > 90 and g > b + 15


def figure_shares(width, height, pixels):
    """Each HUD panel's box at this window's size and the share of white pixels in it."""
    scale = min(width / 1920, height / 1080)
    margin_x, margin_y = (width - 1920 * scale) / 2, (height - 1080 * scale) / 2
    reach_x = max(0.0, margin_x - (0.06 * height if width > 2 * height else 0))
    for name, (across, down, x, y, w, h) in HUD_PANELS.items():
        x0 = margin_x + x * scale + {"left": -reach_x, "centre": 0, "right": reach_x}[across]
        y0 = margin_y + y * scale + {"top": -margin_y, "middle": 0, "bottom": margin_y}[down]
        x0, y0 = int(x0), int(y0)
        x1, y1 = min(width, int(x0 + w * scale)), min(height, int(y0 + h * scale))
        white = sum(1 for py in range(y0, y1) for px in range(x0, x1)
                    if min(pixels[(py * width + px) * 4:(py * width + px) * 4 + 3]) > 225)
        yield name, f"{x0},{y0} to {x1},{y1}", white / max(1, (x1 - x0) * (y1 - y0))


def hud_problems(width, height, pixels, shown):
    """Panels that show no white figures where they should (or, not shown, still do)."""
    problems = []
    for name, box, share in figure_shares(width, height, pixels):
        if shown and share < MIN_FIGURE_SHARE:
            problems.append(f"the {name} panel shows no figures at {box} ({share:.1%} white)")
        if not shown and share >= MIN_FIGURE_SHARE:
            problems.append(f"the {name} panel still shows figures under the window at {box} "
                            f"({share:.1%} white)")
    return problems


def main():
    args = sys.argv[1:]
    scene_only = "--scene-only" in args
    hud, window = "--hud" in args, "--window" in args
    args = [a for a in args if a not in ("--scene-only", "--hud", "--window")]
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
    if hud or window:
        for problem in hud_problems(width, height, pixels, shown=hud):
            sys.exit(f"{path}: {problem}")
    print(f"{path}: {width} x {height}, {len(colours)} colours, gate colour on {gate} pixels")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Puts screenshots side by side on one picture, to look at many at once.

    tools/contact-sheet.py OUT.png COLUMNS WIDTH FILE.png...

Each picture is scaled (nearest pixel) to WIDTH pixels across and laid in
rows of COLUMNS, in the order given, with a thin dark gap between them: the
tour's cars, for one, so that thirty of them are compared at a glance.
"""
import importlib.util
import pathlib
import struct
import sys
import zlib

GAP = 4
GAP_COLOUR = (20, 20, 24)


def png_reader():
    """The screenshot checker's reader, so both read the game's PNGs alike."""
    path = pathlib.Path(__file__).with_name("check-screenshot.py")
    spec = importlib.util.spec_from_file_location("check_screenshot", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.read_png


def thumbnail(read_png, path, width):
    w, h, rgba = read_png(path)
    height = max(1, h * width // w)
    rows = []
    for y in range(height):
        source = (y * h // height) * w
        row = bytearray()
        for x in range(width):
            i = (source + x * w // width) * 4
            row += rgba[i:i + 3]
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, columns, width, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    if columns < 1 or width < 1:
        sys.exit("contact-sheet.py: COLUMNS and WIDTH are at least 1")
    read_png = png_reader()
    thumbs = [thumbnail(read_png, f, width) for f in files]
    cell_h = max(t[1] for t in thumbs)
    lines = (len(thumbs) + columns - 1) // columns
    sheet_w = columns * width + (columns + 1) * GAP
    gap_px = bytes(GAP_COLOUR)
    sheet = [bytearray(gap_px * sheet_w) for _ in range(lines * cell_h + (lines + 1) * GAP)]
    for n, (w, h, rows) in enumerate(thumbs):
        x0 = GAP + (n % columns) * (width + GAP)
        y0 = GAP + (n // columns) * (cell_h + GAP)
        for y, row in enumerate(rows):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = row
    write_png(out, sheet_w, len(sheet), [bytes(r) for r in sheet])
    print(f"{out}: {len(thumbs)} pictures, {sheet_w} x {len(sheet)}")


if __name__ == "__main__":
    main()

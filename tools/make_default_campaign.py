#!/usr/bin/env python3
"""Writes the default cross-promotion campaign shown before (or without) the server's campaigns:
data/cp_def.bin, one campaign record as JSON text, and data/cp_def_img.bin, its sprite sheet as PNG
bytes: 4 x 2 cells of 256 pixels, a bouncing ball over a toilet-blue backdrop."""
import json
import math
import pathlib
import struct
import zlib

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"
CELL = 256
COLUMNS, ROWS = 4, 2

CAMPAIGN = {
    "imageLink": "",
    "clickedLink": "",
    "name": "Plunger Party",
    "impressionLink": "",
    "campaignId": "default",
    "bundleId": "com.flushgame.plungerparty",
    "appId": "",
    "resolution": f"{CELL}x{CELL}",
}


def pixel(frame, x, y):
    t = frame / (COLUMNS * ROWS)
    cx = CELL / 2
    cy = CELL * 0.3 + abs(math.sin(math.pi * t)) * CELL * 0.4
    if (x - cx) ** 2 + (y - cy) ** 2 < (CELL * 0.15) ** 2:
        return (250, 210, 60, 255)
    return (60, 140, 220, 255)


def png(width, height, rgba_rows):
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    width, height = CELL * COLUMNS, CELL * ROWS
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            frame = (y // CELL) * COLUMNS + x // CELL
            row.extend(pixel(frame, x % CELL, y % CELL))
        rows.append(row)
    (DATA / "cp_def_img.bin").write_bytes(png(width, height, rows))
    (DATA / "cp_def.bin").write_text(json.dumps(CAMPAIGN, indent=2) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""compare_screenshots.py A B [A2 B2 ...]: how far apart pairs of the game's screenshots are.

For each pair of PNG files (8-bit RGB or RGBA, as the game writes them) prints the share of
pixels that differ at all, the share that differ by more than 8 in some channel (what an eye
could notice), the largest channel difference and the mean absolute difference per channel.
Exits 1 when a pair cannot be compared (missing file, other size, a PNG kind it does not read).
Plain Python: no imaging package needed.

  tools/compare_screenshots.py build/shots/menu.png build-es3/shots/menu.png
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, width, height, channels, idat = 8, 0, 0, 0, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    # Alpha is dropped: the game's pictures are opaque.
    rgb = bytearray()
    for line in rows:
        if channels == 3:
            rgb += line
        else:
            for x in range(width):
                rgb += line[x * 4:x * 4 + 3]
    return width, height, rgb


def compare(a, b):
    wa, ha, pa = read_png(a)
    wb, hb, pb = read_png(b)
    if (wa, ha) != (wb, hb):
        raise ValueError(f"{a} is {wa}x{ha}, {b} is {wb}x{hb}")
    differing = noticeable = largest = total = 0
    for i in range(0, len(pa), 3):
        d = max(abs(pa[i] - pb[i]), abs(pa[i + 1] - pb[i + 1]), abs(pa[i + 2] - pb[i + 2]))
        if d:
            differing += 1
            total += abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2])
            noticeable += d > 8
            largest = max(largest, d)
    pixels = wa * ha
    return (f"{b}: {wa}x{ha}, {100.0 * differing / pixels:.3f}% of pixels differ, "
            f"{100.0 * noticeable / pixels:.3f}% by more than 8, largest {largest}, "
            f"mean {total / (3.0 * pixels):.4f} a channel")


def main(args):
    if len(args) < 2 or len(args) % 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for a, b in zip(args[0::2], args[1::2]):
        try:
            print(compare(a, b))
        except (OSError, ValueError, zlib.error) as e:
            print(f"compare_screenshots: {e}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

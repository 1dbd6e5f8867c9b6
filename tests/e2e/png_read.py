"""Reads 8-bit PNG files (grey, RGB, grey with alpha, RGBA; not interlaced) into rows of RGBA bytes."""
import struct
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def _paeth(left, up, corner):
    p = left + up - corner
    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
    return left if pa <= pb and pa <= pc else up if pb <= pc else corner


def _unfilter(raw, width, height, bpp):
    stride, rows, previous = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        rows.append(bytes(line))
        previous = line
    return rows


def header(path):
    """(width, height, bit depth, colour type, interlace) from the IHDR chunk."""
    data = open(path, "rb").read(33)
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", f"{path} is not a PNG"
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    return width, height, depth, colour, interlace


def read_rows(path):
    """The rows of the picture as stored, unfiltered: width x channels bytes each."""
    data = open(path, "rb").read()
    width, height, depth, colour, _ = header(path)
    assert depth == 8 and colour in CHANNELS, (path, depth, colour)
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return _unfilter(zlib.decompress(idat), width, height, CHANNELS[colour])


def read_rgba(path):
    """(width, height, rows) with every row as width x 4 bytes of straight RGBA."""
    width, height, _, colour, interlace = header(path)
    assert interlace == 0, path
    channels = CHANNELS[colour]
    rows = []
    for line in read_rows(path):
        if channels == 4:
            rows.append(line)
            continue
        out = bytearray(width * 4)
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            out[x * 4:x * 4 + 3] = bytes([px[0]] * 3) if channels <= 2 else px[:3]
            out[x * 4 + 3] = px[1] if channels == 2 else 255
        rows.append(bytes(out))
    return width, height, rows

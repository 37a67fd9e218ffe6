#!/usr/bin/env python3
"""Writes the window's pictures: the angle mark and the two icons.

Run once from this folder; the pictures it writes are kept with the sources.
  anglemark.bmp  100 x 20, 1 bit a pixel (0 black, 1 white): a wide black circumflex on white
  window.bmp     32 x 32, 16 colours: the mottled field of the title-bar icon
  velorim.ico    32 x 32, 16 colours: the same field with a black square holding a cyan 3
  velorim.png    the same picture as velorim.ico, for the desktop's menus
  velorim.bmp    the same picture again, the program's own icon, read as the window's picture is
"""
import struct
import zlib

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

# Black columns of the mark, row by row from the top: the apex, then the left and right strokes.
MARK_ROWS = [
    [(46, 55)],
    [(44, 57)],
    [(41, 47), (54, 60)],
    [(38, 44), (57, 63)],
    [(36, 42), (59, 65)],
    [(33, 39), (62, 68)],
    [(30, 37), (64, 71)],
    [(27, 34), (67, 74)],
    [(25, 31), (70, 76)],
    [(22, 29), (72, 79)],
    [(19, 26), (75, 82)],
    [(16, 23), (78, 85)],
    [(14, 20), (80, 87)],
    [(11, 17), (83, 90)],
    [(8, 15), (86, 93)],
    [(5, 12), (89, 96)],
    [(3, 9), (91, 98)],
    [(0, 6), (94, 99)],
    [(0, 4), (97, 99)],
    [(0, 1)],
]

# The flat-topped figure 3 of the application icon, drawn from column 12 and row 10.
THREE = [
    '########',
    '########',
    '....##..',
    '...##...',
    '..####..',
    '....###.',
    '.....###',
    '......##',
    '......##',
    '##...###',
    '.######.',
    '..####..',
]


def bmp_info_header(width, height, bits, colours):
    stride = (width * bits + 31) // 32 * 4
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, stride * abs(height),
                       2835, 2835, colours, colours)


def packed_rows(pixels, width, bits):
    """The rows of a palette picture, bottom row first, each padded to 4 bytes."""
    stride = (width * bits + 31) // 32 * 4
    data = b''
    for row in reversed(pixels):
        value = 0
        for index in row:
            value = (value << bits) | index
        value <<= stride * 8 - width * bits
        data += value.to_bytes(stride, 'big')
    return data


def palette_bytes(colours):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in colours)


def write_bmp(path, pixels, bits, colours):
    width, height = len(pixels[0]), len(pixels)
    body = bmp_info_header(width, height, bits, len(colours)) + palette_bytes(colours) + \
        packed_rows(pixels, width, bits)
    offset = 14 + 40 + 4 * len(colours)
    with open(path, 'wb') as out:
        out.write(b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, offset) + body)


def write_ico(path, pixels):
    width, height = len(pixels[0]), len(pixels)
    image = bmp_info_header(width, 2 * height, 4, 16) + palette_bytes(PALETTE) + \
        packed_rows(pixels, width, 4) + packed_rows([[0] * width] * height, width, 1)
    with open(path, 'wb') as out:
        out.write(struct.pack('<HHH', 0, 1, 1))
        out.write(struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(image), 22))
        out.write(image)


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + \
        struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    """A 4-bit palette PNG of the 16-colour picture."""
    width, height = len(pixels[0]), len(pixels)
    rows = b''
    for row in pixels:
        rows += b'\x00' + bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2))
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 4, 3, 0, 0, 0)))
        out.write(png_chunk(b'PLTE', b''.join(bytes(colour) for colour in PALETTE)))
        out.write(png_chunk(b'IDAT', zlib.compress(rows, 9)))
        out.write(png_chunk(b'IEND', b''))


def angle_mark():
    pixels = [[1] * 100 for _ in range(20)]
    for row, runs in enumerate(MARK_ROWS):
        for first, last in runs:
            for column in range(first, last + 1):
                pixels[row][column] = 0
    return pixels


def mottled_field():
    """Colours run from red and magenta at the upper left to navy at the lower right."""
    zones = [
        [RED, MAGENTA, RED, MAROON],
        [PURPLE, WHITE, BLUE, MAGENTA],
        [BLUE, WHITE, PURPLE, CYAN],
        [CYAN, YELLOW, GREEN, WHITE],
        [GREEN, YELLOW, CYAN, TEAL],
        [DARK_GREEN, TEAL, NAVY, GREEN],
    ]
    seed = 12345
    pixels = []
    for y in range(32):
        row = []
        for x in range(32):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (seed >> 16) % 1000 / 1000.0 - 0.5
            place = (x + y) / 62 * len(zones) + noise * 1.6
            zone = zones[min(len(zones) - 1, max(0, int(place)))]
            row.append(zone[(seed >> 8) % len(zone)])
        pixels.append(row)
    return pixels


def application_icon():
    pixels = mottled_field()
    for y in range(8, 24):
        for x in range(8, 24):
            pixels[y][x] = BLACK
    for dy, line in enumerate(THREE):
        for dx, mark in enumerate(line):
            if mark == '#':
                pixels[10 + dy][12 + dx] = CYAN
    return pixels


if __name__ == '__main__':
    write_bmp('anglemark.bmp', angle_mark(), 1, [(0, 0, 0), (255, 255, 255)])
    write_bmp('window.bmp', mottled_field(), 4, PALETTE)
    write_ico('velorim.ico', application_icon())
    write_png('velorim.png', application_icon())
    write_bmp('velorim.bmp', application_icon(), 4, PALETTE)

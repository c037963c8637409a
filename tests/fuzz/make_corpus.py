#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets: a few valid and a few broken inputs each.
Run from anywhere; the files land in corpus/png, corpus/shapemap, corpus/utf8 and corpus/links beside this
script."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=b"", interlace=0):
    """rows: the raw scanlines, each already holding its filter byte."""
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def scan(data):
    return b"\x00" + bytes(data)


def adam7(width, height, pixel):
    """The scanlines of an interlaced 8-bit picture, pass by pass; pixel(x, y) gives its samples."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = []
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        if not xs:
            continue
        for y in range(y0, height, dy):
            rows.append(scan([s for x in xs for s in pixel(x, y)]))
    return rows


def png_seeds():
    seeds = {}
    seeds["truecolour_2x2.png"] = png(2, 2, 8, 2, [scan([255, 0, 0, 0, 255, 0]), scan([0, 0, 255, 9, 9, 9])])
    seeds["truecolour16_1x1.png"] = png(1, 1, 16, 2, [scan([0x12, 0x34, 0xAB, 0xCD, 0, 0xFF])])
    seeds["rgba_2x1.png"] = png(2, 1, 8, 6, [scan([242, 182, 50, 0, 20, 33, 61, 255])])
    seeds["grey_alpha_2x1.png"] = png(2, 1, 8, 4, [scan([10, 0, 200, 128])])
    seeds["grey1_9x2.png"] = png(9, 2, 1, 0, [scan([0b10110001, 0b10000000]), scan([0b01001110, 0])])
    seeds["grey16_2x1.png"] = png(2, 1, 16, 0, [scan([0x12, 0x34, 0xFF, 0x00])])
    seeds["palette_trns_3x1.png"] = png(3, 1, 8, 3, [scan([2, 1, 0])],
                                        chunk(b"PLTE", bytes([242, 182, 50, 20, 33, 61, 200, 50, 60])) +
                                        chunk(b"tRNS", bytes([0, 128])))
    seeds["palette2_5x1.png"] = png(5, 1, 2, 3, [scan([0b00011011, 0b00000000])],
                                    chunk(b"PLTE", bytes(range(12))))
    rows = [scan([(x * 40 + y * 7) & 0xFF for x in range(9 * 3)]) for y in range(9)]
    plain = png(9, 9, 8, 2, rows)
    seeds["truecolour_9x9.png"] = plain
    seeds["interlaced_9x9.png"] = png(9, 9, 8, 2, adam7(9, 9, lambda x, y: [(x * 40 + y * 7) & 0xFF] * 3),
                                      interlace=1)
    seeds["broken_truncated.png"] = plain[: len(plain) // 2]
    crc = bytearray(plain)
    crc[29] ^= 0xFF
    seeds["broken_header_crc.png"] = bytes(crc)
    seeds["broken_no_end.png"] = plain[:-12]
    seeds["broken_zero_width.png"] = png(0, 1, 8, 2, [scan([0, 0, 0])])
    return seeds


def region(rects, size=32, kind=1, count=None, array=None):
    count = len(rects) if count is None else count
    array = 16 * len(rects) if array is None else array
    body = b"".join(struct.pack("<iiii", *r) for r in rects)
    return struct.pack("<IIIIiiii", size, kind, count & 0xFFFFFFFF, array & 0xFFFFFFFF, 0, 0, 738, 498) + body


def shapemap_seeds():
    return {
        "two_rects.map": region([(9, 9, 729, 489), (77, 0, 174, 9)]),
        "one_rect.map": region([(0, 0, 738, 498)]),
        "empty.map": region([]),
        "inverted.map": region([(10, 20, 0, 0), (5, 5, 5, 9)]),
        "array_size_zero.map": region([(1, 2, 3, 4)], array=0),
        "broken_header_size.map": region([(1, 2, 3, 4)], size=40),
        "broken_type.map": region([(1, 2, 3, 4)], kind=2),
        "broken_truncated.map": region([(1, 2, 3, 4), (5, 6, 7, 8)])[:-3],
        "broken_wrapping_count.map": region([(0, 0, 1, 1)], count=0x10000001, array=0),
    }


def utf8_seeds():
    cyrillic = "Правила дорожного движения; Правілы дарожнага руху: ў, і, ё".encode("utf-8")
    return {
        "ascii.txt": b"Dravelon 18\r\nwww.velquor.by\r\n",
        "cyrillic.txt": cyrillic,
        "three_byte.txt": "€ – № “quoted” \uFFFF".encode("utf-8"),
        "byte_order_mark.txt": b"\xEF\xBB\xBF" + cyrillic,
        "cut_two_byte.txt": cyrillic + b"\xD0",
        "cut_three_byte.txt": b"a\xE2\x82",
        "bad_continuation.txt": b"\xD0\x41 \xE2\x82\x41",
        "cp1251.txt": "Правила дорожного движения".encode("cp1251"),
        "four_byte.txt": "ok 😀 ok".encode("utf-8"),
        "overlong_and_surrogate.txt": b"\xC0\x80\xED\xA0\x80\x80\x80",
    }


def links_seeds():
    """Two leading bytes: bit 0 of the first reads the rest a byte a character from the harness's alphabet
    (else UTF-8), bit 1 turns some items into items without text; the second says which items continue
    their paragraph."""
    plain = ("Сайт: http://www.velquor.by — новости\n"
             "(www.velquor.by/pdd/resp/), \"ftp.velquor.by\"; mailto:info@velquor.by!\n"
             "“https://vk.com/velquor.pdd” «www.velquor.by» a@b@c.by a@b.c@d Readme.txt www. http://host/\r\n"
             "https://pravo.by/document/?guid=3871&p0=P30500551 | info@velquor.by,info@velquor.by")
    with open(os.path.join(HERE, "..", "..", "assets", "documents", "Links.txt"), "rb") as links:
        document = links.read()
    return {
        "addresses.txt": b"\x00\x00" + plain.encode("utf-8"),
        "addresses_continuing.txt": b"\x02\xAA" + plain.encode("utf-8"),
        "links_document.txt": b"\x00\x00" + document,
        "alphabet.txt": b"\x01\x55" + bytes(range(0, 200, 3)),
        "alphabet_www.txt": b"\x03\xFF" + bytes([0, 0, 0, 1, 25, 1, 26, 8, 9, 0, 0, 0, 1, 26, 1, 25, 10, 13,
                                                  23, 2, 3, 3, 4, 5, 6, 6, 26, 1, 25, 24, 27, 7, 25, 1, 26]),
    }


def write(folder, seeds):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("png", png_seeds())
    write("shapemap", shapemap_seeds())
    write("utf8", utf8_seeds())
    write("links", links_seeds())

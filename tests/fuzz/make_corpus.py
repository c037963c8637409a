#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets: a few valid and a few broken inputs each.
Run from anywhere; the files land in corpus/png, corpus/shapemap, corpus/hive, corpus/notice, corpus/utf8
corpus/links and corpus/productdata beside this script."""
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
    # A header claiming a large picture with the data of one row: refused before any room for the
    # picture is taken.
    seeds["broken_large_header.png"] = png(2048, 2048, 8, 6, [scan([0] * 2048 * 4)])
    seeds["broken_large_header_interlaced.png"] = png(16384, 256, 1, 0, [scan([0] * 64)], interlace=1)
    # Ancillary chunks that inflate to 1 MB each, skipped unread, around a picture that decodes.
    inflating = zlib.compress(b" " * (1 << 20), 9)
    seeds["inflating_chunks_2x2.png"] = png(2, 2, 8, 2, [scan([255, 0, 0, 0, 255, 0]), scan([0, 0, 255, 9, 9, 9])],
                                            chunk(b"iCCP", b"p\0\0" + inflating) +
                                            chunk(b"zTXt", b"t\0\0" + inflating))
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


HEADER5 = "Windows Registry Editor Version 5.00"
STORE_BODY = (
    "[HKEY_CURRENT_USER\\Software\\Velquor\\Dravelon]\n"
    "\"Lang\"=dword:00000001\n"
    "\"Cat\"=dword:2\n"
    "\"ShowAppUpdVer\"=\"18.2 \\\"beta\\\" C:\\\\Dravelon\"\n"
    "@=\"Сэрвіснае меню\"\n"
    "\"Bin\"=hex:00,ff,10\n"
    "\"Multi\"=hex(7):41,00,00,00,16,04,00,00,00,00\n"
    "\"Long\"=hex(3):01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,19,\\\n"
    "  1a,1b,1c\n"
    "\n"
    "[HKCU\\software\\VELQUOR]\n"
    "; a comment\n"
    "\"Odd\"=hex(ffffffff):78\n"
    "\n")


def deep_key(depth, part="k"):
    return "\\".join([part] * depth)


def hive_seeds():
    store = HEADER5 + "\n\n" + STORE_BODY
    crlf = store.replace("\n", "\r\n")
    regedit4 = ("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velquor]\r\n\"Text\"=\"Дравелон\"\r\n"
                "\"Multi\"=hex(7):41,00,c1,c2,00,00\r\n\"Path\"=hex(2):25,41,25,00\r\n\"Lang\"=dword:1\r\n")
    deep = HEADER5 + "\n\n[HKEY_CURRENT_USER\\%s]\n\"V\"=dword:00000001\n"
    return {
        "store_form.reg": store.encode("utf-8"),
        "bom_crlf.reg": b"\xef\xbb\xbf" + crlf.encode("utf-8"),
        "utf16le.reg": b"\xff\xfe" + crlf.encode("utf-16-le"),
        "regedit4_cp1251.reg": regedit4.encode("cp1251"),
        "empty.reg": b"",
        "header_only.reg": (HEADER5 + "\r\n").encode(),
        "root_key.reg": (HEADER5 + "\n[HKEY_CURRENT_USER]\n@=dword:0\n[HKEY_CURRENT_USER\\A\\B]\n[HKCU\\a]\n").encode(),
        "deep_512.reg": (deep % deep_key(512)).encode(),
        "deep_512_long_names.reg": (deep % deep_key(512, "Software Velquor")).encode(),
        "deep_513.reg": (deep % deep_key(513)).encode(),
        "deep_20000.reg": (deep % deep_key(20000)).encode(),
        "deep_many_sections.reg": (HEADER5 + "\n" + "".join(
            "[HKCU\\%s]\n\"V%d\"=dword:%x\n" % (deep_key(d), d, d) for d in range(1, 40))).encode(),
        "broken_cut_dword.reg": (HEADER5 + "\n[HKEY_CURRENT_USER\\A]\n\"V\"=dword:0000").encode(),
        "broken_cut_list.reg": (HEADER5 + "\n[HKEY_CURRENT_USER\\A]\n\"V\"=hex:01,\\\n").encode(),
        "broken_other_root.reg": (HEADER5 + "\n[HKEY_LOCAL_MACHINE\\A]\n").encode(),
        "broken_utf16_odd.reg": b"\xff\xfe" + (HEADER5 + "\r\n").encode("utf-16-le") + b"[",
        "broken_ini.reg": b"[Settings]\nLanguage=1\n",
    }


def notice(version=b"18.1.9", line3=b"", line4=b"", text=b"===\r\nline one\r\nwww.velquor.by\r\n",
           stored=0, day=2, even=False, marker=b"@"):
    """stored: the first byte (bits 0-1 the stored version, bits 2-3 the flag); day and parity the second."""
    choice = bytes([stored, (day + 16) | (0x40 if even else 0)])
    return choice + marker + b"\r\n" + version + b"\r\n" + line3 + b"\r\n" + line4 + b"\r\nfree\r\n" + text


def notice_seeds():
    return {
        "shown.txt": notice(),
        "no_show.txt": notice(line3=b"NO_SHOW=1", stored=2 | 4),
        "odd_day_skipped.txt": notice(line4=b"SHOW_ODD_DAY=1", day=1),
        "odd_day_shown.txt": notice(line4=b"SHOW_ODD_DAY=1", day=1, even=True),
        "declined.txt": notice(stored=1 | 4),
        "declined_with_zero.txt": notice(stored=1 | 8),
        "stored_number.txt": notice(stored=3 | 4),
        "flag_text.txt": notice(stored=1 | 12),
        "older.txt": notice(version=b"19.1.3"),
        "empty_field.txt": notice(version=b"18..1.9"),
        "marker_blanks.txt": notice(marker=b" \t@ "),
        "byte_order_mark.txt": notice(marker=b"\xef\xbb\xbf@"),
        "four_lines.txt": bytes([0, 18]) + b"@\r\n18.1.9\r\n\r\n===\r\n",
        "breaks_mixed.txt": bytes([0, 18]) + b"@\n18.1.9\r\r\n\n\rfree\r===\ntext\n\r",
        "nul_in_text.txt": notice(text=b"===\r\none\x00two\r\n"),
        "separators.txt": notice(text=b"x === y\r\none\r\n\r\n=====\r\n   "),
        "cp1251_text.txt": notice(text=b"===\r\n\xc2\xfb\xf8\xeb\xe0 \xa8\x98\r\n\r\n"),
        "empty.txt": bytes([0, 18]),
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


def scrambled(plain):
    """A field's stored bytes: the stream restarts for each field, and each stored byte is chained to the
    stored byte before it."""
    state, previous, out = 0x5EB1A7C3, 0, bytearray()
    for b in plain:
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        previous = ((state >> 16) % 255) ^ b ^ previous
        out.append(previous)
    return bytes(out)


def product_record(version, years, product=b"", edition=b"", lengths=None):
    record = bytearray(124)
    fields = [(24, 16, version), (41, 18, years), (64, 24, product), (113, 10, edition)]
    for i, (offset, size, plain) in enumerate(fields):
        stored = scrambled(plain)
        record[offset:offset + len(stored)] = stored
        record[offset + size] = len(stored) if lengths is None else lengths[i]
    return bytes(record)


def productdata_seeds():
    good = product_record(b"18.1.4", b"2019-2020", "ПДД Беларусі".encode("cp1251"), b"BY")
    return {
        "version_years.dat": good,
        "version_only.dat": product_record(b"18.1.4", b""),
        "full_fields.dat": product_record(b"0123456789abcdef", b"2019-2020\xff", b"p" * 24, b"e" * 10),
        "lengths_past_areas.dat": product_record(b"18.1.4", b"2019-2020", lengths=[255, 200, 99, 11]),
        "record_and_tail.dat": good + b"\x00" * 123,
        "empty_version.dat": product_record(b"", b"2019-2020"),
        "broken_short.dat": good[:123],
        "broken_two_records.dat": good + good,
        "broken_empty.dat": b"",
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
    write("hive", hive_seeds())
    write("notice", notice_seeds())
    write("utf8", utf8_seeds())
    write("links", links_seeds())
    write("productdata", productdata_seeds())

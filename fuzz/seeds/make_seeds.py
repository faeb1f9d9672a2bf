#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz target from the historic pages.

    make_seeds.py KIND PAGES_DIR OUT_DIR [EXTRA...]

Every kind starts from the pages' bytes: as they came (decoder, login, raw), cut
into link-layer steps and blocks (line), as protocol records (protocol), as
the texts, names and numbers the settings files hold (ini, access,
directory, lists, userprofile, modem), or as files of the build (fonts,
tables: EXTRA names them), or as decoder pictures saved by kvd-page
(pictures: EXTRA names kvd-page).
"""
import os
import re
import struct
import subprocess
import sys

MAX_SEEDS = 300


def pages(root):
    found = []
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if name.lower().startswith("readme"):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                found.append(f.read())
    return found


def texts(page):
    """Runs of printable characters of a page: the words its rows show."""
    return [t.decode("latin-1") for t in re.findall(rb"[A-Za-z0-9 .,:/*#-]{3,}", page)]


def digits(page):
    return re.findall(rb"\*?[0-9]{1,12}#?", page)[:4] or [b"0"]


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def link_stream(page):
    """Steps of the link-layer target: a length byte, then that many bytes;
    the page once as a stream and once in transparent-free text blocks."""
    out = bytearray()
    for at in range(0, len(page), 200):
        piece = page[at:at + 200]
        out += bytes([len(piece) - 1]) + piece
    for at in range(0, min(len(page), 1200), 240):
        data = page[at:at + 240].replace(b"\x10", b"")
        block = data + b"\x03"
        framed = b"\x02" + block + struct.pack("<H", crc16(block))
        out += bytes([min(len(framed), 255) - 1]) + framed[:255]
    return bytes(out)


def protocol(page):
    out = bytearray()
    for at in range(0, len(page), 1000):
        piece = page[at:at + 1000]
        out += struct.pack("<HH", 1, len(piece)) + piece
    return bytes(out)


def ini(page):
    words = texts(page)[:12] or ["Seite"]
    lines = [" [System]"] + ["Key%d=%s" % (n, w) for n, w in enumerate(words[:6])]
    lines += ["[Anzeige]", "XPos=%d" % len(page), "Leer="] + ["W%d=%s" % (n, w) for n, w in enumerate(words[6:])]
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def field(text, width):
    raw = text.encode("latin-1")[:width - 1]
    return raw + b"\0" * (width - len(raw))


def access(page):
    """The count byte, then plain records (the harness scrambles them)."""
    words = texts(page) or ["Gast"]
    records = bytearray([len(words[:3])])
    for n, word in enumerate(words[:3]):
        rec = bytearray(2874)
        rec[0:4] = b"ZDAT"
        rec[4:14] = field("VER20", 10)
        rec[14:270] = field("NO_CARRIER,NO_DIALTONE,BUSY", 256)
        rec[270:525] = field(word, 255)
        rec[725:739] = field("#", 14)
        rec[739:761] = field(digits(page)[0].decode(), 22)
        rec[1307:1407] = field("tcp:127.0.0.1:20000" if n else "COM1", 100)
        rec[1287:1307] = field("2400", 20)
        rec[2575:2577] = struct.pack("<H", 45)
        records += rec
    return bytes(records)


def context(page):
    """The count byte, then context-password entries as their file holds them."""
    words = texts(page) or ["Bank"]
    number = digits(page)[0].decode()
    out = bytearray([len(words[:4])])
    for n, word in enumerate(words[:4]):
        entry = bytearray(518)
        entry[0:128] = field(word, 128)
        entry[128:256] = field("*%s#" % number, 128)
        entry[256:262] = struct.pack("<HHH", 23, n, n % 2)
        entry[262:390] = field(word[:23], 128)
        entry[390:518] = field(number + "a", 128)
        out += entry
    return bytes(out)


def modem_files(page):
    """A modem's parameters with the page's words and numbers, after the byte
    that makes the harness read them as the modem files."""
    words = texts(page)[:3] or ["Modem"]
    number = digits(page)[0].decode()
    lines = ["[MODEM-PARA]", "RESET=AT Z", "ANWAHL=ATDT" + number, "ABWAHL=ATH", "CONNECT=CONNECT",
             "INIT=AT&F " + words[0], "COM_PORT=/dev/ttyS0", "COM_PARA=%d,8,N,1" % (300 * len(page)),
             "LINE_END=%d" % (len(page) % 4), "DCD=1", "PAUSE=%d" % (len(page) % 120)]
    lines += ["%s=%s" % (w.split()[0] if w.split() else "X", w) for w in words[1:]]
    return b"\x80" + ("\r\n".join(lines) + "\r\n").encode("latin-1")


def directory(page):
    out = bytearray()
    for word, number in zip(texts(page)[:5] or ["Seite"], digits(page) * 5):
        out += b"\0" + b"\0" * 30 + field(word, 90) + field(number.decode(), 90) + field("", 256)
    return bytes(out)


def lists(page):
    words = texts(page)[:8] or ["Seite"]
    lines = [" [Directorys]"] + ["Entry%d=/home/%s" % (n, w.replace(" ", "_")) for n, w in enumerate(words[:4])]
    lines += ["[VerbDaten]"]
    for n, w in enumerate(words[4:]):
        lines += ["Entry%dZugang=%s" % (n, w[:15]), "Entry%dTimeDate=01:02:1994-10:00:00" % n,
                  "Entry%dNumVerb=%d" % (n, len(w)), "Entry%dKvdGebuehr=0,%02d DM" % (n, n)]
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def userprofile(page):
    words = texts(page)[:4] or ["x"]
    return ("[KORVEL]\nKORVELDIR=/opt/%s/\nKORVELINI=/opt/KORVEL.INI\n[OTHER]\nK=%s\n"
            % (words[0].replace(" ", ""), words[-1])).encode("latin-1")


def modem(page):
    """Answers of a modem with the page's bytes between them, and the zero
    byte that starts a quick login."""
    return b"AT Z\r\r\nOK\r\n" + page[:300] + b"\r\nCONNECT 2400\r\n" + page[300:600] + b"\0" + b"\r\nNO CARRIER\r\n"


KINDS = {
    "decoder": lambda p: b"\x01\x00" + p,
    "login": lambda p: p,
    "raw": lambda p: p,
    "line": link_stream,
    "protocol": protocol,
    "ini": ini,
    "access": access,
    # Every other page makes the modem files instead of context passwords.
    "context": lambda p: modem_files(p) if len(p) % 2 else context(p),
    "directory": directory,
    "lists": lists,
    "userprofile": userprofile,
    "modem": modem,
}


def pictures(kvd_page, root, out):
    """Every seventh page saved as a decoder picture."""
    names = []
    for folder, _, files in sorted(os.walk(root)):
        names += [os.path.join(folder, n) for n in sorted(files) if not n.lower().startswith("readme")]
    for n, name in enumerate(names[::7]):
        subprocess.run([kvd_page, "--save-dec", os.path.join(out, "page%02d.DEC" % n), name],
                       stdout=subprocess.DEVNULL, check=True)


def copy_files(names, out, prefix=b""):
    for n, name in enumerate(names):
        with open(name, "rb") as f:
            data = f.read()
        with open(os.path.join(out, "file%02d" % n), "wb") as f:
            f.write(prefix(n) + data if callable(prefix) else prefix + data)


def main():
    kind, root, out = sys.argv[1:4]
    extra = sys.argv[4:]
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        os.remove(os.path.join(out, old))
    if kind == "fonts":
        copy_files(extra, out)
        return
    if kind == "pictures":
        pictures(extra[0], root, out)
        return
    if kind == "tables":
        # The harness reads its first byte: even for the send table, odd for the extraction table.
        copy_files(extra, out, lambda n: bytes([n]))
        return
    made = set()
    for page in pages(root):
        seed = KINDS[kind](page)
        if seed in made or len(made) >= MAX_SEEDS:
            continue
        made.add(seed)
        with open(os.path.join(out, "seed%03d" % len(made)), "wb") as f:
            f.write(seed)


if __name__ == "__main__":
    main()

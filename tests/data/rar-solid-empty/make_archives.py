#!/usr/bin/env python3
"""Makes the solid archives with empty files in this folder, and their MANIFEST.tsv.

No RAR archiver is packaged for Debian, so these are made from solid archives of
the shared corpus that the format maker's archiver wrote: their compressed
streams stay byte for byte, and headers of empty files, as the maker's archiver
writes them in a solid stream (its method and the solid flag, no packed data),
go at the start, in a row, in folders and at the end.

- solid_empty_m3_rar5.rar: solid_rar5.rar (RAR 5, -m3, CRC32).
- solid_empty_m5_rar5.rar: test_read_format_rar5_solid.rar (RAR 5, -m5); the
  empty files carry BLAKE2sp digests.
- solid_empty_rar29.rar: test_read_format_rar4_solid_encrypted.rar (RAR 2.9
  format, solid), its entries decrypted with the corpus' password.

Run it from anywhere: python3 make_archives.py (needs python3-cryptography).
"""
import hashlib
import struct
import zlib
from pathlib import Path

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

HERE = Path(__file__).resolve().parent
CORPUS = HERE / "../../../../shared/testdata/rar"
EMPTY_SHA256 = hashlib.sha256(b"").hexdigest()


def read_manifest(archive):
    rows = []
    for line in (CORPUS / "MANIFEST.tsv").read_text(encoding="utf-8").splitlines()[1:]:
        fields = line.split("\t")
        if fields[0] == archive:
            rows.append(fields[2:])
    return rows


# ---- RAR 5 ----

def vint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def read_vint(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def parse_rar5_file(block):
    """A file block's fields, extra area and packed data."""
    size, at = read_vint(block, 4)
    header_end = at + size
    _, at = read_vint(block, at)  # type
    flags, at = read_vint(block, at)
    extra_size = data_size = 0
    if flags & 1:
        extra_size, at = read_vint(block, at)
    if flags & 2:
        data_size, at = read_vint(block, at)
    f = {}
    f["flags"], at = read_vint(block, at)
    f["unp"], at = read_vint(block, at)
    f["attr"], at = read_vint(block, at)
    f["mtime"] = block[at:at + 4] if f["flags"] & 2 else b""
    at += len(f["mtime"])
    f["crc"] = block[at:at + 4] if f["flags"] & 4 else b""
    at += len(f["crc"])
    f["compression"], at = read_vint(block, at)
    f["host"], at = read_vint(block, at)
    name_size, at = read_vint(block, at)
    f["name"] = block[at:at + name_size]
    f["extra"] = block[header_end - extra_size:header_end]
    f["packed"] = block[header_end:header_end + data_size]
    return f


def rar5_file(f):
    fields = vint(f["flags"]) + vint(f["unp"]) + vint(f["attr"]) + f["mtime"] + f["crc"]
    fields += vint(f["compression"]) + vint(f["host"]) + vint(len(f["name"])) + f["name"]
    body = vint(2) + vint(3) + vint(len(f["extra"])) + vint(len(f["packed"])) + fields + f["extra"]
    header = vint(len(body)) + body
    return struct.pack("<I", zlib.crc32(header)) + header + f["packed"]


def rar5_blocks(data):
    """(type, whole block) of each block after the signature."""
    at = 8
    while at < len(data):
        size, fields = read_vint(data, at + 4)
        block_type, after = read_vint(data, fields)
        flags, after = read_vint(data, after)
        if flags & 1:
            _, after = read_vint(data, after)
        data_size = read_vint(data, after)[0] if flags & 2 else 0
        yield block_type, data[at:fields + size + data_size]
        at = fields + size + data_size


def blake2sp_empty():
    leaves = [hashlib.blake2s(b"", fanout=8, depth=2, node_offset=i, node_depth=0, inner_size=32,
                              last_node=(i == 7)).digest() for i in range(8)]
    root = hashlib.blake2s(fanout=8, depth=2, node_offset=0, node_depth=1, inner_size=32, last_node=True)
    for leaf in leaves:
        root.update(leaf)
    return root.digest()


def make_rar5(source_name, target, blake2):
    data = (CORPUS / source_name).read_bytes()
    blocks = list(rar5_blocks(data))
    files = [parse_rar5_file(b) for t, b in blocks if t == 2]
    model = files[0]
    hash_record = vint(2) + vint(0) + blake2sp_empty()
    checksum = {"flags": 0, "crc": b"", "extra": vint(len(hash_record)) + hash_record + model["extra"]} if blake2 \
        else {"flags": 4, "crc": bytes(4), "extra": model["extra"]}

    def empty(name, solid=True):
        f = dict(model, unp=0, attr=0o100644, mtime=b"", name=name.encode(), packed=b"", **checksum)
        f["compression"] = (model["compression"] & ~0x40) | (0x40 if solid else 0)
        return rar5_file(f), ("file", name)

    def folder(name):
        f = dict(model, flags=1, unp=0, attr=0o40755, mtime=b"", crc=b"", compression=0, name=name.encode(), packed=b"")
        return rar5_file(f), ("dir", name)

    kept = lambda f: (rar5_file(f), None)
    middle = len(files) // 2
    layout = [empty("empty first.txt", solid=False), kept(dict(files[0], compression=files[0]["compression"] | 0x40))]
    layout += [kept(f) for f in files[1:middle]]
    layout += [empty("blank1"), empty("blank2"), empty("blank3")]
    layout += [kept(f) for f in files[middle:]]
    layout += [folder("pkg"), empty("pkg/__init__.py"), folder("pkg/sub"), empty("pkg/sub/.gitkeep")]
    layout += [empty("zz last.txt"), empty("zz very last.txt")]
    (HERE / target).write_bytes(data[:8] + blocks[0][1] + b"".join(b for b, _ in layout) + blocks[-1][1])
    return [r for _, r in layout if r]


# ---- RAR 2.9 ----

def rar3_key(password, salt):
    raw = password.encode("utf-16-le") + salt
    sha = hashlib.sha1()
    iv = bytearray(16)
    for i in range(0x40000):
        sha.update(raw + bytes([i & 0xFF, (i >> 8) & 0xFF, (i >> 16) & 0xFF]))
        if i % 0x4000 == 0:
            iv[i // 0x4000] = sha.copy().digest()[19]
    digest = sha.digest()
    key = b"".join(digest[4 * k:4 * k + 4][::-1] for k in range(4))
    return key, bytes(iv)


def rar4_header(head_type, flags, rest):
    body = struct.pack("<BHH", head_type, flags, 7 + len(rest)) + rest
    return struct.pack("<H", zlib.crc32(body) & 0xFFFF) + body


def rar4_file(flags, pack, unp, host, crc, ftime, version, method, attr, name, tail=b""):
    rest = struct.pack("<IIBIIBBHI", pack, unp, host, crc, ftime, version, method, len(name), attr) + name + tail
    return rar4_header(0x74, flags, rest)


def make_rar29(target):
    data = (CORPUS / "test_read_format_rar4_solid_encrypted.rar").read_bytes()
    at = 7
    main = None
    files = []
    while at < len(data):
        _, head_type, flags, size = struct.unpack_from("<HBHH", data, at)
        add = struct.unpack_from("<I", data, at + 7)[0] if (flags & 0x8000 or head_type == 0x74) else 0
        if head_type == 0x73:
            main = data[at:at + size]
        elif head_type == 0x74:
            pack, unp, host, crc, ftime, version, method, name_size, attr = struct.unpack_from("<IIBIIBBHI", data, at + 7)
            name = data[at + 32:at + 32 + name_size]
            salt = data[at + 32 + name_size:at + 40 + name_size]
            times = data[at + 40 + name_size:at + size]
            key, iv = rar3_key("password", salt)
            decryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
            packed = decryptor.update(data[at + size:at + size + pack]) + decryptor.finalize()
            files.append((flags & ~0x0404, unp, host, crc, ftime, version, method, attr, name, times, packed))
        elif head_type == 0x7B:
            break
        at += size + add
    host, ftime, version, method = files[0][2], files[0][4], files[0][5], files[0][6]
    dictionary = files[0][0] & 0x00E0

    def empty(name, solid=True):
        flags = 0x8000 | dictionary | (0x10 if solid else 0)
        return rar4_file(flags, 0, 0, host, 0, ftime, version, method, 0x20, name.encode()), ("file", name.replace("\\", "/"))

    def folder(name):
        return rar4_file(0x8000 | 0x00E0, 0, 0, host, 0, ftime, 20, 0x30, 0x10, name.encode()), ("dir", name.replace("\\", "/"))

    def stored(f, solid):
        flags, unp, host_, crc, ftime_, version_, method_, attr, name, times, packed = f
        flags = (flags & ~0x10) | (0x10 if solid else 0)
        return rar4_file(flags, len(packed), unp, host_, crc, ftime_, version_, method_, attr, name, times) + packed, None

    layout = [empty("empty first.txt", solid=False), stored(files[0], True), stored(files[1], True)]
    layout += [empty("blank1"), empty("blank2")]
    layout += [stored(f, True) for f in files[2:]]
    layout += [folder("pkg"), empty("pkg\\__init__.py"), empty("zz last.txt")]
    end = rar4_header(0x7B, 0x4000, b"")
    (HERE / target).write_bytes(data[:7] + main + b"".join(b for b, _ in layout) + end)
    return [r for _, r in layout if r]


def main():
    plain = {"a.txt", "b.txt", "c.txt", "d.txt"}
    passwords = (CORPUS / "MANIFEST-with-passwords.tsv").read_text(encoding="utf-8").splitlines()
    rar29_rows = [l.split("\t")[2:] for l in passwords if l.startswith("test_read_format_rar4_solid_encrypted.rar\t")]
    made = [
        ("solid_empty_m3_rar5.rar", make_rar5("solid_rar5.rar", "solid_empty_m3_rar5.rar", False),
         read_manifest("solid_rar5.rar")),
        ("solid_empty_m5_rar5.rar", make_rar5("test_read_format_rar5_solid.rar", "solid_empty_m5_rar5.rar", True),
         read_manifest("test_read_format_rar5_solid.rar")),
        ("solid_empty_rar29.rar", make_rar29("solid_empty_rar29.rar"), [r for r in rar29_rows if r[1] in plain]),
    ]
    lines = ["archive\texit_code\tkind\tpath\tsize\tsha256"]
    for archive, added, rows in made:
        for kind, path, size, sha in rows:
            lines.append(f"{archive}\t0\t{kind}\t{path}\t{size}\t{sha}")
        for kind, path in added:
            lines.append(f"{archive}\t0\t{kind}\t{path}\t0\t{EMPTY_SHA256 if kind == 'file' else '-'}")
    (HERE / "MANIFEST.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

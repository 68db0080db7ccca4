#!/usr/bin/env python3
"""Writes a benchmark project: App.rar, a stored RAR 5 archive of random files in folders of 100,
and Bench.QVProj naming it by its Z: path. Usage: bench_project.py <folder> <megabytes> <files>"""
import os
import struct
import sys
import zlib


def vint(v):
    out = bytearray()
    while True:
        out.append((v & 0x7F) | (0x80 if v > 0x7F else 0))
        v >>= 7
        if not out[-1] & 0x80:
            return bytes(out)


def block(kind, flags, fields, data_size=None):
    body = vint(kind) + vint(flags) + (vint(data_size) if data_size is not None else b"") + fields
    head = vint(len(body)) + body
    return struct.pack("<I", zlib.crc32(head)) + head


def write_archive(path, megabytes, files):
    size = megabytes * 1_000_000 // files
    with open(path, "wb") as out:
        out.write(b"Rar!\x1a\x07\x01\x00" + block(1, 0, vint(0)))
        for i in range(files):
            data = os.urandom(size)
            name = f"Folder{i // 100}/File{i % 100}.bin".encode()
            # file flags: CRC-32 present; attributes: archive; stored; made on Windows
            fields = vint(0x4) + vint(size) + vint(0x20) + struct.pack("<I", zlib.crc32(data)) + vint(0) + vint(0)
            out.write(block(2, 0x2, fields + vint(len(name)) + name, size) + data)
        out.write(block(5, 0, vint(0)))


def write_project(folder):
    win = lambda p: "Z:" + p.replace("/", "\\")
    lines = ["QVX210713", "Bench App", "Bench App", "", "BenchApp.key", win(folder + "/App.rar"), "", "", "",
             "BenchApp", "Bench App", "Uninstall.Exe", "Folder0\\File0.bin"] + [""] * 11 + [""] * 297
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    with open(folder + "/Bench.QVProj", "wb") as out:
        out.write(bytes((b + 0x2A) % 256 for b in data))


if __name__ == "__main__":
    folder, megabytes, files = os.path.abspath(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(folder, exist_ok=True)
    write_archive(folder + "/App.rar", megabytes, files)
    write_project(folder)

#!/usr/bin/env python3
# zip_peer.py — Python's zipfile as the peer of the ZIP tests: makes archives and checks ours.
#
#   write MODE FOLDER ZIP   MODE: deflated, stored, zip64 (force_zip64), stream (unseekable
#                           output, so data descriptors), unicode-path (Info-ZIP name field)
#   check ZIP FOLDER        testzip, then extract into FOLDER; prints "method name" per entry
#   entries ZIP NAME...     an archive of small entries under the NAMEs exactly as given
import io
import os
import struct
import sys
import zipfile
import zlib


class Unseekable(io.RawIOBase):
    def __init__(self, target):
        self.target = target

    def writable(self):
        return True

    def write(self, data):
        return self.target.write(data)


def items(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(dirs) + sorted(files):
            path = os.path.join(root, name)
            arcname = os.path.relpath(path, folder).replace(os.sep, "/")
            yield path, arcname + ("/" if os.path.isdir(path) else "")


def write(mode, folder, zip_path):
    method = zipfile.ZIP_STORED if mode == "stored" else zipfile.ZIP_DEFLATED
    with open(zip_path, "wb") as out:
        target = Unseekable(out) if mode == "stream" else out
        with zipfile.ZipFile(target, "w", method) as archive:
            for path, arcname in items(folder):
                if arcname.endswith("/"):
                    archive.writestr(zipfile.ZipInfo(arcname), b"")
                    continue
                with open(path, "rb") as source:
                    data = source.read()
                if mode == "unicode-path":
                    write_unicode_path(archive, arcname, data)
                    continue
                info = zipfile.ZipInfo(arcname)
                info.compress_type = method
                with archive.open(info, "w", force_zip64=(mode == "zip64")) as entry:
                    entry.write(data)


# The header name in ASCII with "_" for every other character; the real name in the 0x7075 field.
def write_unicode_path(archive, arcname, data):
    plain = "".join(c if ord(c) < 128 else "_" for c in arcname)
    info = zipfile.ZipInfo(plain)
    info.compress_type = zipfile.ZIP_DEFLATED
    utf8 = arcname.encode("utf-8")
    field = struct.pack("<BI", 1, zlib.crc32(plain.encode("ascii"))) + utf8
    info.extra = struct.pack("<HH", 0x7075, len(field)) + field
    archive.writestr(info, data)


def check(zip_path, folder):
    with zipfile.ZipFile(zip_path) as archive:
        bad = archive.testzip()
        if bad is not None:
            sys.exit("bad entry " + bad)
        for info in archive.infolist():
            print(info.compress_type, info.filename)
        archive.extractall(folder)


def entries(zip_path, *names):
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name in names:
            archive.writestr(zipfile.ZipInfo(name), b"content")


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "write":
        write(*sys.argv[2:5])
    elif command == "check":
        check(*sys.argv[2:4])
    elif command == "entries":
        entries(*sys.argv[2:])

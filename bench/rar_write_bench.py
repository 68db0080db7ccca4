#!/usr/bin/env python3
"""RAR writer benchmark (not a test): zoltas-rar against zlib level 6 and LZMA preset 6 on one payload.

The payload is real files: the maker's app_rar5.rar extracted, ELF binaries from /usr/bin, text from
/usr/share/doc, pictures from /usr/share/icons, and a part of seeded random bytes. zlib and LZMA pack each
file on its own (as a ZIP or a non-solid archive would) inside this process; zoltas-rar runs as a program,
reading the files itself. Sizes are the archives' (headers included) against the sums of zlib's and
LZMA's streams; times are milliseconds per MB of payload: processor time (ours: the child's user and system
time, on all its threads) and wall time, zoltas-rar packing non-solid files on one thread per processor. Then the yardstick: our archive of
app_rar5.rar's contents against that archive, which the format maker's rar wrote with -m3.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import lzma
import resource
import zlib

LIMITS = {"bin": 40 << 20, "doc": 12 << 20, "icons": 6 << 20}
RANDOM_BYTES = 10 << 20


def pick(root, limit, want):
    chosen, total = [], 0
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path) or not want(path):
                continue
            size = os.path.getsize(path)
            if size == 0 or total + size > limit:
                continue
            chosen.append(path)
            total += size
    return chosen


def is_elf(path):
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def build_payload(target, app_archive):
    os.makedirs(os.path.join(target, "app"))
    subprocess.run(["bsdtar", "-xf", app_archive, "-C", os.path.join(target, "app")], check=True)
    parts = {
        "bin": pick("/usr/bin", LIMITS["bin"], is_elf),
        "doc": pick("/usr/share/doc", LIMITS["doc"], lambda p: not p.endswith((".gz", ".xz", ".bz2"))),
        "icons": pick("/usr/share/icons", LIMITS["icons"], lambda p: p.endswith((".png", ".svg", ".xpm"))),
    }
    for part, files in parts.items():
        for i, path in enumerate(files):
            dest = os.path.join(target, part, f"{i:05d}-{os.path.basename(path)}")
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            shutil.copyfile(path, dest)
    os.makedirs(os.path.join(target, "random"))
    with open(os.path.join(target, "random", "random.bin"), "wb") as f:
        f.write(random.Random(1).randbytes(RANDOM_BYTES))


def files_under(root):
    return [os.path.join(d, n) for d, _, names in sorted(os.walk(root)) for n in sorted(names)]


def per_file(root, pack):
    total, cpu, wall = 0, time.process_time(), time.perf_counter()
    for path in files_under(root):
        with open(path, "rb") as f:
            total += len(pack(f.read()))
    return total, time.process_time() - cpu, time.perf_counter() - wall


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def ours(tool, archive, root, switches):
    cpu, wall = children_cpu(), time.perf_counter()
    subprocess.run([tool, "a", *switches, archive, root], check=True, stdout=subprocess.DEVNULL)
    return os.path.getsize(archive), children_cpu() - cpu, time.perf_counter() - wall


def main():
    tool, app_archive = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="rar-write-bench-")
    try:
        payload = os.path.join(work, "payload")
        build_payload(payload, app_archive)
        mb = sum(os.path.getsize(p) for p in files_under(payload)) / (1 << 20)
        print(f"payload: {mb:.1f} MB in {len(files_under(payload))} files")
        rows = [("zlib -6", *per_file(payload, lambda d: zlib.compress(d, 6))),
                ("lzma -6", *per_file(payload, lambda d: lzma.compress(d, preset=6)))]
        for switches in (["-m1"], ["-m3"], ["-m5"], ["-m3", "-s"]):
            rows.append(("zoltas-rar " + " ".join(switches),
                         *ours(tool, os.path.join(work, "o.rar"), payload, switches)))
        zlib_size, zlib_cpu, zlib_wall = rows[0][1:]
        for name, size, cpu, wall in rows:
            print(f"{name:20} {size:>12,} bytes  {size / zlib_size:5.3f} of zlib  "
                  f"cpu {cpu / mb * 1000:7.1f} ms/MB ({cpu / zlib_cpu:5.2f} x zlib)  "
                  f"wall {wall / mb * 1000:7.1f} ms/MB ({wall / zlib_wall:5.2f} x zlib)")
        app = os.path.join(work, "payload", "app")
        size, _, _ = ours(tool, os.path.join(work, "app.rar"), app, ["-m3"])
        maker = os.path.getsize(app_archive)
        print(f"app_rar5 contents: ours -m3 {size:,} bytes, the maker's -m3 {maker:,} bytes: {size / maker:5.3f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()

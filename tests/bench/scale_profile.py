#!/usr/bin/env python3
"""Names the samples of `scale_bench.exe profile`: for every function, the share of samples in
which it ran (self) and in which it was on the stack (total), the top of the list by total.

    tests/bench/scale_profile.py build/bin/scale_bench.exe scale_profile.txt [lines]

Stack words are read conservatively (every word that points into the code), so "total" also
counts a few stale return addresses; "self" is exact.
"""
import bisect
import subprocess
import sys


def symbols(exe):
    out = subprocess.run(["i686-w64-mingw32-nm", "-C", "--defined-only", "-n", exe],
                         capture_output=True, text=True, check=True).stdout
    starts, names = [], []
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tT":
            starts.append(int(parts[0], 16))
            names.append(parts[2])
    return starts, names


def image_base(exe):
    out = subprocess.run(["i686-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True,
                         check=True).stdout
    for line in out.splitlines():
        if line.startswith("ImageBase"):
            return int(line.split()[1], 16)
    return 0x400000


def main():
    exe, samples = sys.argv[1], sys.argv[2]
    lines = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    starts, names = symbols(exe)
    base = image_base(exe)

    def name(offset):
        i = bisect.bisect_right(starts, base + offset) - 1
        return names[i] if i >= 0 else "?"

    own, total, count = {}, {}, 0
    with open(samples) as f:
        for line in f:
            words = [int(w, 16) for w in line.split()]
            if not words:
                continue
            count += 1
            top = name(words[0])
            own[top] = own.get(top, 0) + 1
            for n in {top, *map(name, words[1:])}:
                total[n] = total.get(n, 0) + 1
    print(f"{count} samples; total % (on the stack), self % (running)")
    for n, c in sorted(total.items(), key=lambda kv: -kv[1])[:lines]:
        print(f"{100.0 * c / count:6.1f} {100.0 * own.get(n, 0) / count:6.1f}  {n[:150]}")
    print("--- by self")
    for n, c in sorted(own.items(), key=lambda kv: -kv[1])[:lines // 2]:
        print(f"{100.0 * c / count:6.1f}  {n[:150]}")


if __name__ == "__main__":
    main()

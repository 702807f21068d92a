#!/usr/bin/env python3
"""Where the 32-bit Windows build of the driver spends its time under Wine.

    bench/wine_profile.py DRIVER_EXE PREFIX JOB INPUT [OUTPUT]

Samples one run of the job with perf (Wine runs the program's code as-is, so perf sees it) and
prints the share of each library, then the functions that took the most, named from the symbol
tables of the driver and of Wine's own DLLs (perf cannot read them itself). INPUT and OUTPUT are
Linux paths. bench/profile.sh calls it for every job.
"""
import bisect
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WINE_DLLS = Path("/usr/lib/i386-linux-gnu/wine/i386-windows")


def windows_path(path):
    """A Linux path as Wine's programs see it: the root is drive Z:."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class Symbols:
    """The functions of one PE file by address, from its symbol table."""

    def __init__(self, path):
        listing = subprocess.run(["i686-w64-mingw32-nm", "-C", str(path)], capture_output=True, text=True).stdout
        found = sorted((int(m.group(1), 16), m.group(2)) for m in re.finditer(r"^([0-9a-f]{8}) [tT] (.+)$",
                                                                               listing, re.M)
                       if not m.group(2).startswith("."))  # section labels, not functions
        self.starts = [start for start, _ in found]
        self.names = [name for _, name in found]
        heads = subprocess.run(["i686-w64-mingw32-objdump", "-p", str(path)], capture_output=True, text=True).stdout
        self.base = int(re.search(r"^ImageBase\s+([0-9a-f]+)", heads, re.M).group(1), 16)

    def name(self, address):
        index = bisect.bisect_right(self.starts, address) - 1
        return self.names[index] if index >= 0 else hex(address)


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    exe, prefix, job, source = sys.argv[1:5]
    # A first run makes the prefix and leaves its server up, so that only the job is sampled.
    subprocess.run([str(ROOT / "scripts" / "wine-run.sh"), prefix, exe], stderr=subprocess.DEVNULL)
    argv = ["wine", exe, job, windows_path(source)] + ([windows_path(sys.argv[5])] if len(sys.argv) == 6 else [])
    env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all")
    with tempfile.NamedTemporaryFile(suffix=".perf") as data:
        subprocess.run(["perf", "record", "-q", "-F", "2000", "-o", data.name, "--"] + argv, check=True,
                       stdout=sys.stderr, env=env)
        report = subprocess.run(["perf", "report", "-i", data.name, "--no-children", "--stdio", "-g", "none",
                                 "--sort", "dso,sym"], capture_output=True, text=True).stdout
    driver = Symbols(exe)
    dlls = {}
    libraries, functions = Counter(), Counter()
    for share, dso, symbol in re.findall(r"^\s*([0-9.]+)%\s+(\S+(?: tid \d+)?)\s+\[.\]\s+(\S+)", report, re.M):
        percent = float(share)
        if dso.startswith("[JIT]"):  # the driver's own code, which perf does not know as a file
            dso = "vornak_bench.exe"
            symbol = driver.name(int(symbol, 16))
        elif dso.endswith(".dll") and symbol.startswith("0x"):
            if dso not in dlls and (WINE_DLLS / dso).exists():
                dlls[dso] = Symbols(WINE_DLLS / dso)
            if dso in dlls:
                symbol = dlls[dso].name(dlls[dso].base + int(symbol, 16))
        libraries[dso] += percent
        functions[f"{dso}: {symbol}"] += percent
    print(f"{job} under Wine: share of the samples by library")
    for dso, percent in libraries.most_common(8):
        print(f"  {percent:5.1f}%  {dso}")
    print("by function")
    for function, percent in functions.most_common(30):
        print(f"  {percent:5.1f}%  {function}")


if __name__ == "__main__":
    main()

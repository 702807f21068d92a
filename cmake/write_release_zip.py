#!/usr/bin/env python3
"""Writes a zip of every file under a folder whose bytes depend only on those files and a date.

Usage: write_release_zip.py ZIP FOLDER EPOCH

Entries come in the sorted order of their paths, all dated EPOCH (seconds since 1970, UTC; a zip
holds no date before 1980), with fixed modes (programs 755, other files 644), no owner and no
extra fields, so neither the build folder, its file times, the user, the umask nor the time zone
shows in the archive.
"""
import os
import sys
import time
import zipfile

EARLIEST_ZIP_TIME = 315532800  # 1980-01-01 00:00:00 UTC
UNIX_SYSTEM = 3


def entry_names(folder):
    names = []
    for parent, _, files in os.walk(folder):
        for name in files:
            path = os.path.relpath(os.path.join(parent, name), folder)
            names.append(path.replace(os.sep, "/"))
    return sorted(names)


def entry_for(name, epoch):
    entry = zipfile.ZipInfo(name, time.gmtime(max(epoch, EARLIEST_ZIP_TIME))[:6])
    entry.create_system = UNIX_SYSTEM
    mode = 0o755 if name.lower().endswith(".exe") else 0o644
    entry.external_attr = (0o100000 | mode) << 16
    entry.compress_type = zipfile.ZIP_DEFLATED
    return entry


def main():
    if len(sys.argv) != 4 or not sys.argv[3].isdigit():
        sys.exit(__doc__)
    zip_path, folder, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name in entry_names(folder):
            with open(os.path.join(folder, name), "rb") as source:
                archive.writestr(entry_for(name, epoch), source.read(), compresslevel=9)


if __name__ == "__main__":
    main()

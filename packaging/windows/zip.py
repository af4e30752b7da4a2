#!/usr/bin/env python3
"""Writes the folder PARENT/FOLDER as the zip OUT, the same bytes for the same files on any run:
the entries (the folder, its sub-folders and files, paths relative to PARENT) in byte order of
their paths, each dated SOURCE_EPOCH (DOS time, read as UTC; 1980 at the earliest, where DOS time
begins), with fixed modes, no extra fields and no comment.

Usage: zip.py PARENT FOLDER OUT SOURCE_EPOCH
"""
import os
import sys
import time
import zipfile


def main():
    parent, folder, out, epoch = sys.argv[1:]
    date_time = time.gmtime(max(int(epoch), 315532800))[:6]
    entries = []
    for dirpath, dirnames, filenames in os.walk(os.path.join(parent, folder)):
        rel = os.path.relpath(dirpath, parent).replace(os.sep, "/")
        entries.append((rel + "/", None))
        for name in filenames:
            entries.append((rel + "/" + name, os.path.join(dirpath, name)))
    entries.sort(key=lambda entry: entry[0].encode("utf-8"))
    with zipfile.ZipFile(out, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix, so that unzip gives the modes below
            if path is None:
                info.external_attr = (0o40755 << 16) | 0x10  # a folder, for DOS as well
                archive.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    archive.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main()

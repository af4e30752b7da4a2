#!/usr/bin/env python3
"""Sets a .deb's Installed-Size field to what dpkg-gencontrol counts for the same files.

CPack adds up the sizes that the file system reports for the staged files and folders, and a
folder's size depends on the file system (4096 bytes on ext4, a few dozen on tmpfs): the same
source would give another package on another disk. dpkg-gencontrol counts each regular file and
symbolic link as its size in KiB, rounded up (a hard link once), and every other entry, the
package's root folder included, as 1 KiB. This counts the entries of the package's data archive
that way and rewrites the control file in place. The archive's members are written as owned by
root with mode 0644 (CPack gives them the builder's and the umask's); the rest of the package's
bytes stay as they were.

Usage: deb_installed_size.py PACKAGE.deb
"""
import gzip
import io
import math
import os
import sys
import tarfile

AR_MAGIC = b"!<arch>\n"


def read_ar(data):
    """Returns the members of an ar archive as [header (60 bytes), name, content]."""
    if not data.startswith(AR_MAGIC):
        raise SystemExit("not an ar archive")
    members, pos = [], len(AR_MAGIC)
    while pos < len(data):
        header = data[pos:pos + 60]
        if len(header) != 60 or header[58:60] != b"`\n":
            raise SystemExit("damaged ar member header at byte %d" % pos)
        name = header[:16].decode("ascii").strip().rstrip("/")
        size = int(header[48:58].decode("ascii").strip())
        members.append([header, name, data[pos + 60:pos + 60 + size]])
        pos += 60 + size + (size & 1)
    return members


def write_ar(members):
    """The archive again, each member owned by root with mode 0644, as dpkg-deb writes them: CPack
    gives them the owner and the umask's mode of its work files."""
    out = bytearray(AR_MAGIC)
    for header, _, content in members:
        out += header[:28] + b"%-6d%-6d%-8o%-10d" % (0, 0, 0o100644, len(content)) + header[58:60]
        out += content
        if len(content) & 1:
            out += b"\n"
    return bytes(out)


def installed_size(data_tar):
    kib = 1  # the package's root folder
    with tarfile.open(fileobj=io.BytesIO(data_tar), mode="r:*") as tar:
        for entry in tar:
            if entry.name.strip("./") == "":
                continue  # the root folder, counted above
            if entry.isfile():
                kib += math.ceil(entry.size / 1024)
            elif entry.issym():
                kib += math.ceil(len(os.fsencode(entry.linkname)) / 1024)
            elif entry.islnk():
                pass  # a hard link: its file is counted once, where the archive holds it
            else:
                kib += 1
    return kib


def with_size(control_tar, kib):
    """The control archive again, the same entries in the same order, with the field set."""
    out = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(control_tar), mode="r:gz") as old, \
            gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0, filename="") as packed, \
            tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as new:
        found = False
        for entry in old:
            content = old.extractfile(entry).read() if entry.isfile() else None
            if entry.name.strip("./") == "control":
                lines = content.decode("utf-8").split("\n")
                for i, line in enumerate(lines):
                    if line.startswith("Installed-Size:"):
                        lines[i] = "Installed-Size: %d" % kib
                        found = True
                content = "\n".join(lines).encode("utf-8")
                entry.size = len(content)
            new.addfile(entry, io.BytesIO(content) if content is not None else None)
        if not found:
            raise SystemExit("the control file has no Installed-Size field")
    return out.getvalue()


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__.strip().splitlines()[-1])
    path = sys.argv[1]
    with open(path, "rb") as f:
        members = read_ar(f.read())
    names = [m[1] for m in members]
    control = names.index("control.tar.gz")
    data = next(i for i, n in enumerate(names) if n.startswith("data.tar"))
    kib = installed_size(members[data][2])
    members[control][2] = with_size(members[control][2], kib)
    with open(path + ".new", "wb") as f:
        f.write(write_ar(members))
    os.replace(path + ".new", path)
    print("Installed-Size: %d" % kib)


if __name__ == "__main__":
    main()

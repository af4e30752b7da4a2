#!/usr/bin/env python3
"""The medians of two Google Benchmark CSV outputs side by side: the build with the processor's
extended format and the one with the software format, and their ratio.

Usage: compare_soft.py HARD.csv SOFT.csv
"""
import csv
import sys

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def medians(path):
    rows = {}
    with open(path, newline="") as f:
        lines = f.readlines()
    header = next(i for i, line in enumerate(lines) if line.startswith("name,"))
    for row in csv.DictReader(lines[header:]):
        name = row["name"]
        if not name.endswith("_median"):
            continue
        rows[name[: -len("_median")]] = float(row["real_time"]) * SCALE[row["time_unit"]]
    return rows


def main():
    hard = medians(sys.argv[1])
    soft = medians(sys.argv[2])
    width = max(len(name) for name in hard) if hard else 10
    print(f"{'benchmark (median, µs)':<{width}}  {'x87':>10}  {'software':>10}  {'ratio':>6}")
    for name, h in hard.items():
        s = soft.get(name)
        if s is None:
            continue
        print(f"{name:<{width}}  {h:>10.3f}  {s:>10.3f}  {s / h:>6.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# Writes a tree of one-byte markup files spread evenly over numbered folders, the shape where
# the intake's per-file costs (folder scan, list, hand-over to the reader) dominate.
import argparse
import os
import sys


def Main():
    parser = argparse.ArgumentParser(description="Writes FILES one-byte .html files in FOLDERS "
                                     "folders below OUT (which must not exist yet).")
    parser.add_argument("--out", required=True)
    parser.add_argument("--files", type=int, required=True)
    parser.add_argument("--folders", type=int, required=True)
    args = parser.parse_args()
    if args.folders < 1 or args.files < args.folders:
        sys.exit("make_byte_tree.py: need at least one file per folder")
    os.makedirs(args.out)
    perFolder, extra = divmod(args.files, args.folders)
    for folder in range(args.folders):
        path = os.path.join(args.out, f"d{folder:04d}")
        os.mkdir(path)
        # Names the same in every run, so two trees of one size are byte for byte alike.
        for index in range(perFolder + (1 if folder < extra else 0)):
            with open(os.path.join(path, f"f{index:06d}.html"), "wb") as f:
                f.write(b"a")


if __name__ == "__main__":
    Main()

# Copyright 2026 quibo maintainers
#
# Licensed under the Apache License, Version 2.0 (the "License");
# you may not use this file except in compliance with the License.
# You may obtain a copy of the License at
#
#     http://www.apache.org/licenses/LICENSE-2.0
#
# Unless required by applicable law or agreed to in writing, software
# distributed under the License is distributed on an "AS IS" BASIS,
# WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
# See the License for the specific language governing permissions and
# limitations under the License.

"""Checks the RUNPATH of installed programs and libraries.

Usage: runpath_check.py ROOT [--install BUILD CMAKE] [--folders FOLDER...]

With --install, the CMake build BUILD is first installed into the prefix ROOT, emptied before, by
the program CMAKE. Every ELF file below the FOLDERs (paths below ROOT; default ROOT itself) then
passes when each entry of its RUNPATH (or RPATH) starts with $ORIGIN, so that none names a folder
of the machine that built it and the file works wherever the tree is moved or copied, and when each
library that it needs and that lies below ROOT is found through those entries, as the loader finds
it without LD_LIBRARY_PATH.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys


def readelf(path):
    return subprocess.run(["readelf", "-W", "-d", path], check=True, capture_output=True,
                          text=True).stdout


def is_elf(path):
    with open(path, "rb") as file:
        return file.read(4) == b"\x7fELF"


def elf_files(folder):
    for parent, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(parent, name)
            if os.path.isfile(path) and not os.path.islink(path) and is_elf(path):
                yield path


def entries(dynamic, tag):
    return re.findall(r"\(" + tag + r"\)\s+[^\[]*\[(.*)\]", dynamic)


def check(path, root, libraries):
    dynamic = readelf(path)
    folders = [folder for value in entries(dynamic, "RUNPATH") + entries(dynamic, "RPATH")
               for folder in value.split(":")]
    errors = [f"RUNPATH entry {folder!r} is not relative to $ORIGIN"
              for folder in folders if not folder.startswith("$ORIGIN")]
    origin = os.path.dirname(path)
    found_in = [os.path.normpath(folder.replace("$ORIGIN", origin, 1))
                for folder in folders if folder.startswith("$ORIGIN")]
    for needed in entries(dynamic, "NEEDED"):
        if needed in libraries and not any(
                os.path.isfile(os.path.join(folder, needed)) for folder in found_in):
            errors.append(f"needs {needed}, which lies in {libraries[needed]} but is not found "
                          f"through its RUNPATH {folders}")
    return [f"{os.path.relpath(path, root)}: {error}" for error in errors]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--install", nargs=2, metavar=("BUILD", "CMAKE"))
    parser.add_argument("--folders", nargs="*", default=["."])
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.install:
        build, cmake = args.install
        shutil.rmtree(root, ignore_errors=True)
        subprocess.run([cmake, "--install", build, "--prefix", root], check=True,
                       stdout=subprocess.DEVNULL)
    libraries = {os.path.basename(path): os.path.relpath(os.path.dirname(path), root)
                 for path in elf_files(root)}
    errors = []
    for folder in args.folders:
        for path in elf_files(os.path.join(root, folder)):
            errors += check(path, root, libraries)
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

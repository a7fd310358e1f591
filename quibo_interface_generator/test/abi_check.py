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

"""Checks the binary interface of a built shared library against what it must be.

Usage: abi_check.py LIB [--no-soname] --exports SYMBOL... [--variables SYMBOL...]
                    --needed LIBRARY... [--undefined REGEX]

LIB passes when its SONAME equals its file name (or, with --no-soname, for a module that is
loaded by path and never linked, when it has none), its dynamic symbol table defines exactly the
given symbols (demangled), every one of --exports a function and every one of --variables a
variable, and its needed libraries, less the
C/C++ runtime and sanitizer runtimes, are exactly the given ones in the given order. A platform
library may carry a version suffix after its name: "librcutils.so" stands for "librcutils.so.1d"
as well. With --undefined, for a library linked without -z defs, every symbol that it leaves
undefined matches REGEX, and some do; those of the C/C++ runtime (which carry a symbol version)
and of the compiler's and sanitizers' runtimes (named "__...") aside. Under a sanitizer (a
needed sanitizer runtime) that check is left out.
"""
import argparse
import os
import re
import subprocess
import sys

RUNTIME = re.compile(
    r"^(libc\.so\.6|libm\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|ld-linux.*"
    r"|lib(a|ub|t|l)san\.so.*)$")
SANITIZER_RUNTIME = re.compile(r"^lib(a|ub|t|l)san\.so")


KINDS = {"FUNC": "a function", "OBJECT": "a variable"}


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True,
                          text=True).stdout


def dynamic_entries(path, tag):
    """Values of the dynamic section entries of one tag, in order."""
    return re.findall(r"\(" + tag + r"\)\s+[^\[]*\[(.*)\]", readelf("-d", path))


def exported_symbols(path):
    """Demangled name -> symbol type of every defined, visible global symbol."""
    symbols = {}
    for line in readelf("--dyn-syms", "-C", path).splitlines():
        fields = line.split(None, 7)
        if len(fields) < 8 or not fields[0].endswith(":"):
            continue
        _, _, _, kind, bind, vis, ndx, name = fields
        if ndx == "UND" or bind == "LOCAL" or vis not in ("DEFAULT", "PROTECTED"):
            continue
        symbols[name.split("@")[0]] = kind
    return symbols


def undefined_symbols(path):
    """Names of the undefined, strongly bound symbols that carry no symbol version."""
    names = []
    for line in readelf("--dyn-syms", "-C", path).splitlines():
        fields = line.split(None, 7)
        if len(fields) == 8 and fields[6] == "UND" and fields[4] == "GLOBAL" and \
                "@" not in fields[7] and not fields[7].startswith("__"):
            names.append(fields[7])
    return names


def same_library(actual, expected):
    """Whether a needed entry names the expected library, with or without a version suffix."""
    return actual == expected or actual.startswith(expected + ".")


def check(path, exports, needed, no_soname=False, variables=(), undefined=None):
    errors = []
    soname = dynamic_entries(path, "SONAME")
    if no_soname:
        if soname:
            errors.append(f"has the SONAME {soname}, expected none")
    elif soname != [os.path.basename(path)]:
        errors.append(f"SONAME {soname} differs from the file name {os.path.basename(path)}")
    symbols = exported_symbols(path)
    expected = dict.fromkeys(exports, "FUNC")
    expected.update(dict.fromkeys(variables, "OBJECT"))
    for name in sorted(set(symbols) - set(expected)):
        errors.append(f"exports unexpected {symbols[name]} {name}")
    for name in sorted(set(expected) - set(symbols)):
        errors.append(f"does not export {name}")
    for name, kind in sorted(symbols.items()):
        if name in expected and kind != expected[name]:
            errors.append(f"exports {name} as {kind}, not as {KINDS[expected[name]]}")
    actual = [lib for lib in dynamic_entries(path, "NEEDED") if not RUNTIME.match(lib)]
    if len(actual) != len(needed) or not all(map(same_library, actual, needed)):
        errors.append(f"needs {actual}, expected {needed}")
    # A sanitizer's runtime defines the C library's functions that it intercepts without a version,
    # so that the library's calls of them are unversioned too: no undefined symbol is told apart.
    sanitized = any(SANITIZER_RUNTIME.match(lib) for lib in dynamic_entries(path, "NEEDED"))
    if undefined is not None and not sanitized:
        names = undefined_symbols(path)
        for name in sorted(name for name in names if not re.search(undefined, name)):
            errors.append(f"leaves {name} undefined, which does not match {undefined}")
        if not any(re.search(undefined, name) for name in names):
            errors.append(f"leaves no symbol that matches {undefined} undefined")
    return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("library")
    parser.add_argument("--no-soname", action="store_true")
    parser.add_argument("--exports", nargs="*", default=[])
    parser.add_argument("--variables", nargs="*", default=[])
    parser.add_argument("--needed", nargs="*", default=[])
    parser.add_argument("--undefined")
    args = parser.parse_args()
    errors = check(args.library, args.exports, args.needed, args.no_soname, args.variables,
                   args.undefined)
    for error in errors:
        print(f"{os.path.basename(args.library)}: {error}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

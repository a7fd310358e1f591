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

"""Checks that every file expanded from a template names the template to edit.

Usage: expanded_headers.py TEMPLATE_ROOT FOLDER...

Every text file below the folders must begin with the two lines that the expansion writes in
place of a template's first line: "<comment> Expanded from a template of <owner> (edit that, not
this file):", then "<comment> <path>", the path of a template below TEMPLATE_ROOT. A file that
still begins with the template's own first line was configured some other way, with names left
empty. Files that are not text (bytecode, the built extension) are left out.
"""
import pathlib
import re
import sys

HEADER = re.compile(r'^(//|#) Expanded from a template of \S+ \(edit that, not this file\):\n'
                    r'\1 (\S+\.in)\n')


def problem(path, root):
    """Why the file does not name its template, or None when it does."""
    data = path.read_bytes()
    if b'\0' in data:
        return None
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        return None
    header = HEADER.match(text)
    if header is None:
        return 'begins with %r, not with the name of its template' % text.split('\n', 1)[0]
    if not (root / header.group(2)).is_file():
        return 'names %s, which is no template below %s' % (header.group(2), root)
    return None


def main(argv):
    root = pathlib.Path(argv[1])
    checked = failures = 0
    for folder in argv[2:]:
        for path in sorted(p for p in pathlib.Path(folder).rglob('*') if p.is_file()):
            checked += 1
            why = problem(path, root)
            if why is not None:
                print('%s: %s' % (path, why))
                failures += 1
    print('%d files read, %d without the name of their template' % (checked, failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

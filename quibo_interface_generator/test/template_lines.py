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

"""Checks the line length of templates, which the linters cannot read as they are.

Usage: template_lines.py MAX FOLDER...

Every line of every file ending in ".in" below the folders must be at most MAX characters long.
The linters check the expanded sources for everything else, but not for their line length, which
the package name changes.
"""
import pathlib
import sys


def long_lines(path, limit):
    """Yield (line number, length) of each line of the file longer than the limit."""
    with open(path, encoding='utf-8') as text:
        for number, line in enumerate(text, start=1):
            length = len(line.rstrip('\n'))
            if length > limit:
                yield number, length


def main(argv):
    limit = int(argv[1])
    failures = 0
    for folder in argv[2:]:
        for path in sorted(pathlib.Path(folder).rglob('*.in')):
            for number, length in long_lines(path, limit):
                print('%s:%d: %d characters, more than %d' % (path, number, length, limit))
                failures += 1
    print('%d template lines longer than %d' % (failures, limit))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

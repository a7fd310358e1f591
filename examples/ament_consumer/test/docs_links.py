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

"""Check that every relative link of the README and of the pages in docs/ leads somewhere.

A link [text](path) must name a file or folder that exists, relative to its page; a link with
#anchor must name a heading of its target page (or of its own page for a bare #anchor), as the
anchor that GitHub makes of the heading. Links with a scheme (https:, mailto:) are not checked.
Code (fenced blocks and `spans`) holds no links.

Usage: docs_links.py ROOT
"""

import os
import re
import sys

from readme_examples import pages

LINK = re.compile(r'!?\[(?:[^\]`]|`[^`]*`)*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')


def prose(text, blank_code=True):
    """Return the lines of a page, those of fenced blocks empty and code spans blanked."""
    fence = None
    lines = []
    for line in text.split('\n'):
        opening = re.match(r'^\s*(`{3,}|~{3,})', line)
        if fence or opening:
            if not fence:
                fence = opening.group(1)
            elif opening and opening.group(1).startswith(fence):
                fence = None
            line = ''
        lines.append(re.sub(r'`[^`]*`', '``', line) if blank_code else line)
    return lines


def slug(heading):
    """Return the anchor GitHub makes of a heading's text."""
    text = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', heading.strip()).lower()
    text = re.sub(r'[^\w\- ]', '', text.replace('`', ''))
    return text.replace(' ', '-')


def anchors(path):
    """Return the anchors of a page's headings, the repeated ones numbered as GitHub does."""
    seen = {}
    found = set()
    with open(path, encoding='utf-8') as page:
        for line in prose(page.read(), blank_code=False):
            heading = re.match(r'^#{1,6}\s+(.*?)\s*#*\s*$', line)
            if heading:
                base = slug(heading.group(1))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else '%s-%d' % (base, count))
    return found


def broken_links(root, page):
    """Yield (line, link, why) for every relative link of a page that leads nowhere."""
    path = os.path.join(root, page)
    with open(path, encoding='utf-8') as source:
        text = '\n'.join(prose(source.read()))
    headings = {}
    for link in LINK.finditer(text):
        target = link.group(1)
        if re.match(r'^[A-Za-z][A-Za-z0-9+.-]*:', target):
            continue
        number = text.count('\n', 0, link.start()) + 1
        file_part, _, anchor = target.partition('#')
        linked = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) \
            if file_part else path
        if not os.path.exists(linked):
            yield number, target, 'no such file'
        elif anchor and linked.endswith('.md'):
            if linked not in headings:
                headings[linked] = anchors(linked)
            if anchor not in headings[linked]:
                yield number, target, 'no such heading'


def main(arguments):
    if len(arguments) != 1:
        print(__doc__.split('Usage: ')[1], file=sys.stderr)
        return 2
    root = os.path.abspath(arguments[0])
    failures = 0
    checked = pages(root)
    for page in checked:
        for line, target, why in broken_links(root, page):
            print('FAIL: %s:%d: link to %s: %s' % (page, line, target, why))
            failures += 1
    print('links of %d pages checked, %d broken' % (len(checked), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

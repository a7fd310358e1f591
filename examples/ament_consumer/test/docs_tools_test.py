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

"""The examples test and the link check on pages of their own: a fault on any page fails them."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
README = '# Title\n\n```sh\ntrue\n```\n'

# (name, tool and its arguments, pages besides README.md, exit status, expected output)
CASES = [
    ('examples pass', ['readme_examples.py', 'ROOT', 'WORK'],
     {'docs/good.md': '# Good\n\n```python\nprint("ok")\n```\n'}, 0, '2 examples'),
    ('a broken sh block on a page of docs/', ['readme_examples.py', 'ROOT', 'WORK'],
     {'docs/good.md': '# Good\n', 'docs/broken.md': '# Broken\n\n```sh\nexit 3\n```\n'},
     1, 'FAIL: docs/broken.md:3 (sh)'),
    ('a broken python block in a folder of docs/', ['readme_examples.py', 'ROOT', 'WORK'],
     {'docs/deeper/broken.md': '# Broken\n\n```python\nraise SystemExit(1)\n```\n'},
     1, 'FAIL: docs/deeper/broken.md:3 (python)'),
    ('a broken sh ci block on a page of docs/', ['readme_examples.py', '--ci', 'ROOT'],
     {'docs/broken.md': '# Broken\n\n  ```sh ci\n  false\n  ```\n'},
     1, 'FAIL: docs/broken.md:3 (sh)'),
    ('links that lead somewhere', ['docs_links.py', 'ROOT'],
     {'docs/page.md': '# A `code` page\n\n[top](../README.md#title), [self](#a-code-page), '
      '[folder](.), `[code](missing.md)`, [web](https://example.org/x)\n'}, 0, '0 broken'),
    ('a link to a missing file, its text over two lines', ['docs_links.py', 'ROOT'],
     {'docs/page.md': '# Page\n\n```sh\ntrue\n```\n\n[gone\npage](gone.md)\n'},
     1, 'FAIL: docs/page.md:7: link to gone.md: no such file'),
    ('a link to a missing heading', ['docs_links.py', 'ROOT'],
     {'docs/page.md': '# Page\n\n[top](../README.md#no-such)\n'},
     1, 'FAIL: docs/page.md:3: link to ../README.md#no-such: no such heading'),
]


class DocsTools(unittest.TestCase):

    def test_cases(self):
        for name, tool, pages, status, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for page, text in dict(pages, **{'README.md': README}).items():
                    os.makedirs(os.path.dirname(os.path.join(root, page)), exist_ok=True)
                    with open(os.path.join(root, page), 'w') as out:
                        out.write(text)
                places = {'ROOT': root, 'WORK': os.path.join(root, 'work')}
                command = [sys.executable, os.path.join(HERE, tool[0])] + [
                    places.get(argument, argument) for argument in tool[1:]]
                result = subprocess.run(command, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
                self.assertEqual(result.returncode, status, result.stdout)
                self.assertIn(expected, result.stdout)


if __name__ == '__main__':
    unittest.main()

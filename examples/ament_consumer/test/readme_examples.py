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

"""Build and run every example of the README and of the pages in docs/, as docs/developing.md says.

The pages are README.md and every docs/**/*.md of the repository ROOT. Fenced blocks whose info
string starts with c, cpp, cmake, sh or python are examples:

- c, cpp: complete programs, built in one CMake project against the installed packages (every
  library of quibo_msg and quibo_turtlesim_controller, and Fast-CDR) with warnings as errors,
  then run; each must exit 0.
- xml FILE: a file of the cmake example that follows, written beside its CMakeLists.txt as FILE.
- cmake: a complete CMakeLists.txt, configured and built in a folder of its own; each source file
  that it names and that does not exist is written as a program that returns 0. One that finds
  ament_cmake is a whole package: it must call ament_package(), and it is installed into a prefix
  of its own, where each of its programs must be in lib/<project>/ (where ros2 run looks) and
  run, and the ament index must give that prefix as the package's (get_package_prefix).
- sh: run by bash with -euo pipefail in a scratch folder; python: run by /usr/bin/python3 there.
- sh ci: commands that build the repository; with --ci they run from the repository root (CI
  does that), the README's first, otherwise they are left out.

A failure names the page and the line of its block.

Usage: readme_examples.py ROOT WORK          (the examples but sh ci, in the folder WORK)
       readme_examples.py --ci ROOT          (the sh ci blocks)
"""

import fcntl
import glob
import os
import re
import shutil
import subprocess
import sys

LANGUAGES = ('c', 'cpp', 'cmake', 'sh', 'python', 'xml')


def pages(root):
    """Return the pages of the repository ROOT, as paths relative to it: the README first."""
    found = glob.glob(os.path.join(root, 'docs', '**', '*.md'), recursive=True)
    return ['README.md'] + sorted(os.path.relpath(page, root) for page in found)


def examples(page):
    """Yield (line, language, flags, text) for every fenced block of an example language.

    A block may be indented (in a list item); its lines lose that indentation.
    """
    with open(page, encoding='utf-8') as source:
        lines = source.read().split('\n')
    index = 0
    while index < len(lines):
        opening = re.match(r'^( *)(`{3,})\s*(\S*)\s*(.*)$', lines[index])
        index += 1
        if not opening:
            continue
        indent, fence, language, flags = opening.groups()
        start = index
        while index < len(lines) and not lines[index].strip().startswith(fence):
            index += 1
        text = '\n'.join(
            line[len(indent):] if line.startswith(indent) else line
            for line in lines[start:index]) + '\n'
        index += 1
        if language in LANGUAGES:
            yield start, language, flags.split(), text


def run(command, what, **arguments):
    """Run a command; return its output, or None after printing why it failed."""
    result = subprocess.run(
        command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **arguments)
    if result.returncode != 0:
        print('FAIL: %s (exit %d):\n%s' % (what, result.returncode, result.stdout))
        return None
    return result.stdout


PROGRAMS_PROJECT = """cmake_minimum_required(VERSION 3.22)
project(readme_programs C CXX)
set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 17)
find_package(quibo_msg REQUIRED)
find_package(quibo_turtlesim_controller REQUIRED)
find_package(fastcdr REQUIRED)
foreach(source IN ITEMS %s)
  get_filename_component(name "${source}" NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror)
  target_link_libraries(${name} PRIVATE
    ${quibo_msg_TARGETS} ${quibo_turtlesim_controller_TARGETS} fastcdr)
endforeach()
"""


def cmake_build(source, build, what):
    """Configure and build a CMake project; False after printing why it failed."""
    return (run(['cmake', '-S', source, '-B', build, '-DPython3_EXECUTABLE=/usr/bin/python3'],
                what + ': configure') is not None and
            run(['cmake', '--build', build, '-j', '4'], what + ': build') is not None)


PACKAGE_PREFIX = """import sys
from ament_index_python.packages import get_package_prefix
print(get_package_prefix(sys.argv[1]))
"""


def check_package(folder, text, what):
    """Install a built ament package; False after printing why it or its programs fail."""
    if not re.search(r'^\s*ament_package\(', text, re.MULTILINE):
        print('FAIL: %s: an ament_cmake package that does not call ament_package()' % what)
        return False
    prefix = os.path.join(folder, 'install')
    if run(['cmake', '--install', os.path.join(folder, 'build'), '--prefix', prefix],
           what + ': install') is None:
        return False
    project = re.search(r'project\(\s*(\S+?)[\s)]', text).group(1)
    environment = dict(os.environ)
    environment['AMENT_PREFIX_PATH'] = os.pathsep.join(
        [prefix] + [p for p in environment.get('AMENT_PREFIX_PATH', '').split(os.pathsep) if p])
    found = run(['/usr/bin/python3', '-c', PACKAGE_PREFIX, project],
                what + ': get_package_prefix(%s)' % project, env=environment)
    if found is None:
        return False
    if found.strip() != prefix:
        print('FAIL: %s: get_package_prefix(%s) gives %s, not %s' % (
            what, project, found.strip(), prefix))
        return False
    passed = True
    for name in re.findall(r'add_executable\(\s*(\S+)', text):
        program = os.path.join(prefix, 'lib', project, name)
        started = '%s: %s, as ros2 run %s %s starts it' % (what, program, project, name)
        if not os.access(program, os.X_OK):
            print('FAIL: %s: not installed' % started)
            passed = False
        elif run([program], started) is None:
            passed = False
    return passed


def every_example(root):
    """Yield (what, name, language, flags, text) for the examples of every page.

    what names the page and line for messages, name is unique among them for files and folders.
    """
    for page in pages(root):
        stem = re.sub(r'[^A-Za-z0-9]+', '_', page)
        for line, language, flags, text in examples(os.path.join(root, page)):
            yield ('%s:%d (%s)' % (page, line, language), 'example_%s_%d' % (stem, line),
                   language, flags, text)


def check(root, work):
    """Build and run the examples; return the number of failures."""
    failures = 0
    programs = []
    files = {}
    count = 0
    for what, name, language, flags, text in every_example(root):
        if language == 'sh' and 'ci' in flags:
            continue
        count += 1
        folder = os.path.join(work, name)
        os.makedirs(folder, exist_ok=True)
        if language in ('c', 'cpp'):
            programs.append((what, name, language, text))
        elif language == 'xml' and flags:
            files[flags[0]] = text
        elif language == 'cmake':
            files['CMakeLists.txt'] = text
            for name, content in files.items():
                with open(os.path.join(folder, name), 'w') as written:
                    written.write(content)
            files = {}
            for sources in re.findall(r'add_executable\(\s*\S+\s+([^)]*)\)', text):
                for source in sources.split():
                    path = os.path.join(folder, source)
                    if not os.path.exists(path):
                        os.makedirs(os.path.dirname(path), exist_ok=True)
                        with open(path, 'w') as program:
                            program.write('int main() { return 0; }\n')
            built = cmake_build(folder, os.path.join(folder, 'build'), what)
            if built and re.search(r'find_package\(\s*ament_cmake\s', text):
                built = check_package(folder, text, what)
            failures += not built
        elif language == 'sh':
            failures += run(['bash', '-euo', 'pipefail', '-c', text], what, cwd=folder) is None
        elif language == 'python':
            failures += run(['/usr/bin/python3', '-c', text], what, cwd=folder) is None
    if programs:
        folder = os.path.join(work, 'programs')
        os.makedirs(folder, exist_ok=True)
        names = []
        for _, name, language, text in programs:
            names.append('%s.%s' % (name, language))
            with open(os.path.join(folder, names[-1]), 'w') as program:
                program.write(text)
        with open(os.path.join(folder, 'CMakeLists.txt'), 'w') as project:
            project.write(PROGRAMS_PROJECT % ' '.join(names))
        build = os.path.join(folder, 'build')
        if cmake_build(folder, build, 'the C and C++ examples'):
            for what, name, _, _ in programs:
                failures += run([os.path.join(build, name)], what) is None
        else:
            failures += 1
    print('%d examples of the README and docs/ checked, %d failed' % (count, failures))
    return failures


def run_ci(root):
    """Run the sh ci blocks from the repository root; return the number of failures."""
    failures = 0
    for what, _, language, flags, text in every_example(root):
        if language == 'sh' and 'ci' in flags:
            print('==== %s\n%s' % (what, text), flush=True)
            result = subprocess.run(['bash', '-euo', 'pipefail', '-c', text], cwd=root)
            if result.returncode != 0:
                print('FAIL: %s: exit %d' % (what, result.returncode))
                failures += 1
    return failures


# The documentation's roads run on a domain of the examples', 210 to 230 (the road's test
# domains of every architecture lie below them): a block of 7 that this process holds alone on the
# machine, by a lock on its byte range of the file in which the road's tests lock theirs, so that
# two suites side by side never meet there. The lock lasts as long as the process.
DOMAIN_LOCKS = '/dev/shm/quibo_test_domains'
DOMAIN_BLOCK = 7
EXAMPLE_DOMAINS = (210, 217, 224)


def claim_domain():
    """Return the first domain of a block of the examples', held alone; None without it."""
    try:
        locks = os.open(DOMAIN_LOCKS, os.O_RDWR)
    except FileNotFoundError:
        try:
            locks = os.open(DOMAIN_LOCKS, os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o666)
            os.fchmod(locks, 0o666)
        except OSError:
            return None
    except OSError:
        return None
    for first in EXAMPLE_DOMAINS:
        try:
            fcntl.lockf(locks, fcntl.LOCK_EX | fcntl.LOCK_NB, DOMAIN_BLOCK, first)
            return first
        except OSError:
            continue
    fcntl.lockf(locks, fcntl.LOCK_EX, DOMAIN_BLOCK, EXAMPLE_DOMAINS[0])
    return EXAMPLE_DOMAINS[0]


def main(arguments):
    if len(arguments) == 2 and arguments[0] == '--ci':
        return 1 if run_ci(os.path.abspath(arguments[1])) else 0
    if len(arguments) != 2:
        print(__doc__.split('Usage: ')[1], file=sys.stderr)
        return 2
    root, work = arguments
    domain = claim_domain()
    if domain is not None:
        os.environ['ROS_DOMAIN_ID'] = str(domain)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return 1 if check(os.path.abspath(root), work) else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

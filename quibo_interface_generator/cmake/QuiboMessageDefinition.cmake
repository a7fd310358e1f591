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

# The check of an interface package's message definition against what the templates make.

# quibo_check_message_definition(<file>)
# Fails the configuration, with one message that names the file and the line, when the message
# definition holds anything but comments and blank lines: the templates make the field-less Flip
# only, and a field or constant would otherwise be installed beside libraries that lack it. Every
# character that ends a line for the ROS 2 tools (Python's str.splitlines()) ends one here too, so
# that no field hides behind a carriage return or a Unicode line separator. A NUL byte and a byte
# order mark are refused by name. Runs in time linear in the file's size: the lines are never cut
# off one by one. An edit of the file configures the package again.
function(quibo_check_message_definition file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" content)
  _quibo_refuse_nul("${file}" "${content}")
  string(ASCII 239 187 191 byte_order_mark)
  string(FIND "${content}" "${byte_order_mark}" position)
  if(position EQUAL 0)
    message(FATAL_ERROR "${file}:1: the file begins with a UTF-8 byte order mark (bytes EF BB BF), "
      "which the ROS 2 tools read as text of the first line; save the file without it")
  endif()
  _quibo_unify_line_ends(content "${content}")
  # The first line whose text before any '#' is not blank.
  string(REGEX MATCH "(^|\n)[ \t]*[^ \t\n#][^\n]*" refused "${content}")
  if(refused STREQUAL "")
    return()
  endif()
  string(FIND "${content}" "${refused}" position)
  if(refused MATCHES "^\n")
    math(EXPR position "${position} + 1")
  endif()
  string(SUBSTRING "${content}" 0 ${position} before)
  _quibo_count_lines(number "${before}")
  math(EXPR number "${number} + 1")
  string(STRIP "${refused}" line)
  message(FATAL_ERROR "${file}:${number}: '${line}': these packages define the field-less "
    "Flip only; msg/Flip.msg may hold comments and blank lines, nothing else")
endfunction()

# _quibo_refuse_nul(<file> <content>)
# Fails with the line of the first NUL byte in content. The regular expressions stop at a NUL,
# which would hide what follows it from the check.
function(_quibo_refuse_nul file content)
  string(REGEX MATCH "^.+" before "${content}")
  string(LENGTH "${before}" before_length)
  string(LENGTH "${content}" length)
  if(before_length LESS length)
    _quibo_unify_line_ends(before "${before}")
    _quibo_count_lines(number "${before}")
    math(EXPR number "${number} + 1")
    message(FATAL_ERROR "${file}:${number}: a NUL byte; msg/Flip.msg must be text")
  endif()
endfunction()

# _quibo_unify_line_ends(<variable> <text>)
# Sets variable to text with every line end made one LF: CR LF, CR, VT, FF, FS, GS, RS, and the
# UTF-8 forms of NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
function(_quibo_unify_line_ends variable text)
  string(REPLACE "\r\n" "\n" text "${text}")
  foreach(codes IN ITEMS 13 11 12 28 29 30 "194;133" "226;128;168" "226;128;169")
    string(ASCII ${codes} line_end)
    string(REPLACE "${line_end}" "\n" text "${text}")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# _quibo_count_lines(<variable> <text>)
# Sets variable to the number of LFs in text.
function(_quibo_count_lines variable text)
  string(REGEX REPLACE "[^\n]+" "" text "${text}")
  string(LENGTH "${text}" count)
  set(${variable} ${count} PARENT_SCOPE)
endfunction()

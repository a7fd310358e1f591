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
# only, and a field or constant would otherwise be installed beside libraries that lack it. An
# edit of the file configures the package again.
function(quibo_check_message_definition file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" content)
  set(number 0)
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" end)
    if(end EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${content}" ${end} -1 content)
    endif()
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      message(FATAL_ERROR "${file}:${number}: '${line}': these packages define the field-less "
        "Flip only; msg/Flip.msg may hold comments and blank lines, nothing else")
    endif()
  endwhile()
endfunction()

# As a script, for the tests: cmake -DQUIBO_MESSAGE_FILE=<file> -P QuiboMessageDefinition.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  quibo_check_message_definition("${QUIBO_MESSAGE_FILE}")
endif()

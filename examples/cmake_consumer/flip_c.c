// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// A C consumer of quibo_msg: makes, copies and compares Flip messages and sequences of them, and
// names the type support as rcl code does.
#include <stdio.h>
#include <string.h>

#include "quibo_msg/msg/flip.h"

/* Counts the checks that failed. */
static int failures = 0;

/* Reports one check. */
static void check(int condition, const char * what)
{
  printf("  %s %s\n", condition ? "ok  " : "FAIL", what);
  failures += condition ? 0 : 1;
}

/* Runs the message functions, then the sequence functions; exit status 1 when a check failed. */
int main(void)
{
  printf("flip_c: quibo_msg from C\n");

  quibo_msg__msg__Flip * made = quibo_msg__msg__Flip__create();
  check(
    made != NULL && made->structure_needs_at_least_one_member == 0,
    "Flip__create gives a message holding 0");
  quibo_msg__msg__Flip local;
  check(quibo_msg__msg__Flip__init(&local), "Flip__init on storage of our own");
  local.structure_needs_at_least_one_member = 7;
  check(
    quibo_msg__msg__Flip__copy(&local, made) && made->structure_needs_at_least_one_member == 7,
    "Flip__copy");
  check(quibo_msg__msg__Flip__are_equal(made, &local), "Flip__are_equal after the copy");
  quibo_msg__msg__Flip__fini(&local);
  quibo_msg__msg__Flip__destroy(made);

  quibo_msg__msg__Flip__Sequence three;
  check(
    quibo_msg__msg__Flip__Sequence__init(&three, 3) && three.size == 3 && three.capacity == 3,
    "Flip__Sequence__init with 3 elements");
  quibo_msg__msg__Flip__Sequence * copy = quibo_msg__msg__Flip__Sequence__create(0);
  check(copy != NULL && copy->data == NULL, "Flip__Sequence__create(0) gives the empty sequence");
  three.data[2].structure_needs_at_least_one_member = 9;
  check(
    quibo_msg__msg__Flip__Sequence__copy(&three, copy) && copy->size == 3 &&
    copy->data[2].structure_needs_at_least_one_member == 9, "Flip__Sequence__copy grows the copy");
  check(quibo_msg__msg__Flip__Sequence__are_equal(&three, copy), "Flip__Sequence__are_equal");
  quibo_msg__msg__Flip__Sequence__fini(&three);
  check(
    three.data == NULL && three.size == 0 && three.capacity == 0,
    "Flip__Sequence__fini leaves the empty sequence");
  quibo_msg__msg__Flip__Sequence__destroy(copy);

  const rosidl_message_type_support_t * ts = ROSIDL_GET_MSG_TYPE_SUPPORT(quibo_msg, msg, Flip);
  const rosidl_message_type_support_t * cdr = ts->func(ts, "rosidl_typesupport_fastrtps_c");
  check(
    cdr != NULL && strcmp(cdr->typesupport_identifier, "rosidl_typesupport_fastrtps_c") == 0,
    "ROSIDL_GET_MSG_TYPE_SUPPORT leads to the C CDR type support");
  check(
    ts->func(ts, "rosidl_typesupport_fastrtps_cpp") == NULL,
    "and to no C++ type support");

  printf("flip_c: %s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}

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

// A library whose load-time initialiser looks a type support up through the dispatch, as a plugin
// whose static constructor asks for its message's type support does. The initialiser first calls
// the hook that the loading program exports, then keeps what the lookup found.
#include <stddef.h>

#include "rosidl_runtime_c/message_type_support_struct.h"

#define TEST_EXPORT __attribute__((visibility("default")))

// The main dispatch handle of the test maps (dispatch_test_maps.hpp), found when this loads.
const rosidl_message_type_support_t * quibo_dispatch_test__main_handle(void);
// The loading program's hook, called with the loader's lock held.
void quibo_dispatch_test__plugin_loading(void);

static const rosidl_message_type_support_t * found = NULL;

// Looks the entry ts_both up while the loader runs this library's initialisers.
__attribute__((constructor)) static void look_up_while_loading(void)
{
  quibo_dispatch_test__plugin_loading();
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test__main_handle();
  found = dispatch->func(dispatch, "ts_both");
}

// What the initialiser's lookup found.
TEST_EXPORT const rosidl_message_type_support_t * quibo_dispatch_test__plugin_found(void)
{
  return found;
}

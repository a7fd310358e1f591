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

// Cost of a cached dispatch lookup, against the least that any lookup does: compare the identifier
// with the map's identifiers and call the getter of the entry that matches.
#include <benchmark/benchmark.h>

#include <cstring>

#include "dispatch_test_maps.hpp"
#include "ratio.hpp"

extern "C" const rosidl_message_type_support_t * ts_beside__get_handle();

namespace
{

// The wanted identifier is entry 1 of a two-entry map, as in a package's dispatch map.
const char kWanted[] = "ts_beside";

// A lookup through the dispatch handle, as a middleware does it, once the entry is cached.
void cached_lookup(benchmark::State & state)
{
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test::two_entry_handle();
  const char * wanted = kWanted;
  if (dispatch->func(dispatch, wanted) == nullptr) {
    state.SkipWithError("the test type support library was not found");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(wanted);
    benchmark::DoNotOptimize(dispatch->func(dispatch, wanted));
  }
}

// The same comparisons over the map's identifiers, then a direct call of the getter.
void compare_and_call(benchmark::State & state)
{
  const type_support_map_t * map =
    quibo_dispatch_test::map_of(quibo_dispatch_test::two_entry_handle());
  const char * wanted = kWanted;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wanted);
    const rosidl_message_type_support_t * found = nullptr;
    for (size_t index = 0; index < map->size; ++index) {
      if (std::strcmp(map->typesupport_identifier[index], wanted) == 0) {
        found = ts_beside__get_handle();
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(cached_lookup)->Name(QUIBO_SUBJECT("rosidl_typesupport_cpp/cached_lookup"));
BENCHMARK(compare_and_call)->Name(QUIBO_BASELINE("rosidl_typesupport_cpp/cached_lookup"));

}  // namespace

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

// Dispatch handles over small maps, built the way a package's dispatch library builds its own.
#include "dispatch_test_maps.hpp"

#include "dispatch_under_test.hpp"

namespace quibo_dispatch_test
{
namespace
{

const char package_name[] = "quibo_dispatch_test";

const char * const main_ids[] = {
  "ts_beside", "ts_on_path", "ts_both", "ts_missing", "ts_null", "ts_late", "ts_race",
  "ts_nested"};
const char * const main_symbols[] = {
  "ts_beside__get_handle", "ts_on_path__get_handle", "ts_both__get_handle",
  "ts_missing__get_handle", "ts_null__get_handle", "ts_late__get_handle", "ts_race__get_handle",
  "ts_nested__get_handle"};
void * main_data[8] = {};
const type_support_map_t main_map = {8, package_name, main_ids, main_symbols, main_data};

const char * const bad_symbol_ids[] = {"ts_beside"};
const char * const bad_symbol_symbols[] = {"ts_beside__no_such_getter"};
void * bad_symbol_data[1] = {};
const type_support_map_t bad_symbol_map = {
  1, package_name, bad_symbol_ids, bad_symbol_symbols, bad_symbol_data};

const char * const two_entry_ids[] = {"ts_missing", "ts_beside"};
const char * const two_entry_symbols[] = {"ts_missing__get_handle", "ts_beside__get_handle"};
void * two_entry_data[2] = {};
const type_support_map_t two_entry_map = {
  2, package_name, two_entry_ids, two_entry_symbols, two_entry_data};

const char * const real_ids[] = {
  "rosidl_typesupport_fastrtps_cpp", "rosidl_typesupport_introspection_cpp"};
const char * const real_symbols[] = {
  "rosidl_typesupport_fastrtps_cpp__get_handle",
  "rosidl_typesupport_introspection_cpp__get_handle"};
void * real_data[2] = {};
const type_support_map_t real_map = {2, package_name, real_ids, real_symbols, real_data};

// A dispatch handle over the map, with the dispatch's identifier and lookup function.
rosidl_message_type_support_t dispatch_handle(const type_support_map_t & map)
{
  return {dispatch_identifier(), &map, dispatch_lookup};
}

}  // namespace

const rosidl_message_type_support_t * main_handle()
{
  static const rosidl_message_type_support_t handle = dispatch_handle(main_map);
  return &handle;
}

extern "C" const rosidl_message_type_support_t * quibo_dispatch_test__main_handle()
{
  return main_handle();
}

const rosidl_message_type_support_t * bad_symbol_handle()
{
  static const rosidl_message_type_support_t handle = dispatch_handle(bad_symbol_map);
  return &handle;
}

const rosidl_message_type_support_t * two_entry_handle()
{
  static const rosidl_message_type_support_t handle = dispatch_handle(two_entry_map);
  return &handle;
}

const rosidl_message_type_support_t * real_identifiers_handle()
{
  static const rosidl_message_type_support_t handle = dispatch_handle(real_map);
  return &handle;
}

}  // namespace quibo_dispatch_test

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

// Checks shared by the publisher's and the subscriber's roads.
#include "road.hpp"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quibo_demo
{

bool take_callbacks(
  const rosidl_message_type_support_t * handle, const char * identifier, const char * package,
  const message_type_support_callbacks_t * & callbacks, std::string & error)
{
  if (handle == nullptr || handle->typesupport_identifier == nullptr) {
    error = std::string("the ") + identifier + " handle of " + package + " is missing";
    return false;
  }
  if (std::strcmp(handle->typesupport_identifier, identifier) != 0) {
    error = std::string("expected a ") + identifier + " handle for " + package + ", got " +
      handle->typesupport_identifier;
    return false;
  }
  const auto * record = static_cast<const message_type_support_callbacks_t *>(handle->data);
  const std::string expected_namespace = std::string(package) + "::msg";
  if (record == nullptr || record->message_namespace_ == nullptr ||
    record->message_name_ == nullptr || expected_namespace != record->message_namespace_ ||
    std::strcmp(record->message_name_, "Flip") != 0)
  {
    error = std::string("the ") + identifier + " handle of " + package +
      " carries no callback record of " + expected_namespace + "::Flip";
    return false;
  }
  if (record->cdr_serialize == nullptr || record->cdr_deserialize == nullptr ||
    record->get_serialized_size == nullptr || record->max_serialized_size == nullptr)
  {
    error = std::string("the ") + identifier + " callbacks of " + package + " are incomplete";
    return false;
  }
  callbacks = record;
  return true;
}

std::string library_of(const void * address)
{
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return "?";
  }
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
}

}  // namespace quibo_demo

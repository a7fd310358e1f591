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

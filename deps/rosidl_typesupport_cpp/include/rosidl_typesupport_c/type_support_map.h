// The map of a dispatch handle: which type supports a package offers and where their getters are.
#ifndef ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_
#define ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

/// Entry i is typesupport_identifier[i], symbol_name[i] and data[i]. The library of entry i is
/// "lib" package_name "__" typesupport_identifier[i] ".so"; symbol_name[i] is its getter.
typedef struct type_support_map_t
{
  /// Number of entries.
  const size_t size;
  /// Package whose libraries the entries name.
  const char * package_name;
  /// Identifier text of each entry's type support.
  const char * const * typesupport_identifier;
  /// Symbol name of each entry's handle getter.
  const char * const * symbol_name;
  /// Per-entry slot owned by the dispatch, null until its first lookup.
  void ** data;
} type_support_map_t;

#ifdef __cplusplus
}
#endif

#endif  // ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_

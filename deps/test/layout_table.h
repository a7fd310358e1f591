// A field's position in a record, as the layout test compares them between C, C++ and the
// declared layout.
#ifndef QUIBO_LAYOUT_TABLE_H_
#define QUIBO_LAYOUT_TABLE_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

/// "Record.field" with its offset and size; a row "Record" with offset 0 gives the record's size.
typedef struct quibo_field_layout
{
  const char * name;
  size_t offset;
  size_t size;
} quibo_field_layout;

/// The C compiler's rows, and their number.
const quibo_field_layout * quibo_c_field_layouts(size_t * count);

#ifdef __cplusplus
}
#endif

#endif  // QUIBO_LAYOUT_TABLE_H_

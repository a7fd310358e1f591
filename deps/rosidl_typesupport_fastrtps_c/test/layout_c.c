// The C CDR identifier as C code sees it; it also shows that the header compiles as C.
#include "rosidl_typesupport_fastrtps_c/identifier.h"

const char * quibo_c_identifier(void);

const char * quibo_c_identifier(void)
{
  return rosidl_typesupport_fastrtps_c__identifier;
}

// Tests that the C CDR identifier is the one that type support libraries built against the real
// rosidl_typesupport_fastrtps_c expect, in C and C++ alike.
#include <gtest/gtest.h>

#include "rosidl_typesupport_fastrtps_c/identifier.h"

extern "C" const char * quibo_c_identifier(void);

namespace
{

TEST(FastrtpsC, IdentifierHasItsText)
{
  ASSERT_NE(rosidl_typesupport_fastrtps_c__identifier, nullptr);
  EXPECT_STREQ(rosidl_typesupport_fastrtps_c__identifier, "rosidl_typesupport_fastrtps_c");
  EXPECT_EQ(quibo_c_identifier(), rosidl_typesupport_fastrtps_c__identifier);
}

}  // namespace

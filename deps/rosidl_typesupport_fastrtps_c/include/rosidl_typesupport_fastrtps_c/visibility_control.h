// Export and import markers of the C CDR type support identifier library.
#ifndef ROSIDL_TYPESUPPORT_FASTRTPS_C__VISIBILITY_CONTROL_H_
#define ROSIDL_TYPESUPPORT_FASTRTPS_C__VISIBILITY_CONTROL_H_

#define ROSIDL_TYPESUPPORT_FASTRTPS_C_EXPORT __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_FASTRTPS_C_IMPORT
#define ROSIDL_TYPESUPPORT_FASTRTPS_C_PUBLIC __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_FASTRTPS_C_LOCAL __attribute__((visibility("hidden")))

#endif  // ROSIDL_TYPESUPPORT_FASTRTPS_C__VISIBILITY_CONTROL_H_

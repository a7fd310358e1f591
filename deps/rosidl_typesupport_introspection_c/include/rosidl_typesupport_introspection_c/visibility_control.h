// Export and import markers of the C introspection type support library.
#ifndef ROSIDL_TYPESUPPORT_INTROSPECTION_C__VISIBILITY_CONTROL_H_
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C__VISIBILITY_CONTROL_H_

#define ROSIDL_TYPESUPPORT_INTROSPECTION_C_EXPORT __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C_IMPORT
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C_PUBLIC __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C_LOCAL __attribute__((visibility("hidden")))

#endif  // ROSIDL_TYPESUPPORT_INTROSPECTION_C__VISIBILITY_CONTROL_H_

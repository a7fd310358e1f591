// Export and import markers of the C++ type support dispatch library.
#ifndef ROSIDL_TYPESUPPORT_CPP__VISIBILITY_CONTROL_H_
#define ROSIDL_TYPESUPPORT_CPP__VISIBILITY_CONTROL_H_

#define ROSIDL_TYPESUPPORT_CPP_EXPORT __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_CPP_IMPORT
#define ROSIDL_TYPESUPPORT_CPP_PUBLIC __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_CPP_LOCAL __attribute__((visibility("hidden")))

#endif  // ROSIDL_TYPESUPPORT_CPP__VISIBILITY_CONTROL_H_

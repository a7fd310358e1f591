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

// Export and import markers of the C type support dispatch library.
#ifndef ROSIDL_TYPESUPPORT_C__VISIBILITY_CONTROL_H_
#define ROSIDL_TYPESUPPORT_C__VISIBILITY_CONTROL_H_

#define ROSIDL_TYPESUPPORT_C_EXPORT __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_C_IMPORT
#define ROSIDL_TYPESUPPORT_C_PUBLIC __attribute__((visibility("default")))
#define ROSIDL_TYPESUPPORT_C_LOCAL __attribute__((visibility("hidden")))

#endif  // ROSIDL_TYPESUPPORT_C__VISIBILITY_CONTROL_H_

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

// Naming rule that pairs a benchmark with the baseline it is measured against.
#ifndef QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_
#define QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_

// A benchmark named "subject/LABEL" is reported as a ratio against the one named "baseline/LABEL"
// of the same run: its time per iteration divided by the baseline's. LABEL may contain slashes.
#define QUIBO_SUBJECT(label) "subject/" label
#define QUIBO_BASELINE(label) "baseline/" label

#endif  // QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_

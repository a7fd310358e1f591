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

// Runs every benchmark, then prints each subject's time as a ratio to its baseline's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr char kSubject[] = "subject/";
constexpr char kBaseline[] = "baseline/";

// Console output as usual, plus the time per iteration of every run, kept by name.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run> & runs) override
  {
    for (const Run & run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.benchmark_name()] = NanosecondsPerIteration(run);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "ratio LABEL: R (subject S ns, baseline B ns)" for each subject with a baseline.
  void PrintRatios() const
  {
    std::printf("\nRatios (subject time / baseline time, same run):\n");
    for (const auto & [name, subject_time] : times_) {
      if (name.rfind(kSubject, 0) != 0) {
        continue;
      }
      const std::string label = name.substr(sizeof(kSubject) - 1);
      const auto baseline = times_.find(std::string(kBaseline) + label);
      if (baseline == times_.end() || baseline->second <= 0.0) {
        std::printf("ratio %s: no baseline\n", label.c_str());
        continue;
      }
      std::printf(
        "ratio %s: %.2f (subject %.2f ns, baseline %.2f ns)\n", label.c_str(),
        subject_time / baseline->second, subject_time, baseline->second);
    }
  }

private:
  static double NanosecondsPerIteration(const Run & run)
  {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }

  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char ** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

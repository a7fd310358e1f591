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

// Runs every benchmark pair in alternating rounds, then prints each subject's time as a ratio to
// its baseline's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ratio.hpp"

namespace
{

constexpr char kSubject[] = "subject/";
constexpr char kBaseline[] = "baseline/";
constexpr char kRound[] = "/round:";

// Console output as usual, plus the time per iteration of every run, in run order by name with
// the round taken off.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run> & runs) override
  {
    for (const Run & run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const std::string name = run.benchmark_name();
        times_[name.substr(0, name.rfind(kRound))].push_back(NanosecondsPerIteration(run));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints one ratio line for each subject that ran.
  void PrintRatios() const
  {
    std::printf("\nRatios (subject time / baseline time, alternating rounds of one run):\n");
    for (const auto & [name, subject_times] : times_) {
      if (name.rfind(kSubject, 0) != 0) {
        continue;
      }
      const std::string label = name.substr(sizeof(kSubject) - 1);
      const auto baseline = times_.find(std::string(kBaseline) + label);
      quibo_bench::print_ratio(
        label, subject_times,
        baseline == times_.end() ? std::vector<double>() : baseline->second, "ns");
    }
  }

private:
  static double NanosecondsPerIteration(const Run & run)
  {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
  }

  std::map<std::string, std::vector<double>> times_;
};

// Takes --rounds=N (default 5) out of the arguments.
int take_rounds(int & argc, char ** argv)
{
  int rounds = 5;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      rounds = std::atoi(argv[i] + 9);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return rounds > 0 ? rounds : 1;
}

// Registers every pair once per round, subject and baseline next to each other, the one that goes
// first alternating, so that a drift in the machine's speed does not favour either side.
void register_rounds(int rounds)
{
  for (int round = 1; round <= rounds; ++round) {
    for (const quibo_bench::Pair & pair : quibo_bench::pairs()) {
      const std::string suffix = "/" + pair.label + kRound + std::to_string(round);
      const bool subject_first = round % 2 == 1;
      for (int side = 0; side < 2; ++side) {
        const bool subject = (side == 0) == subject_first;
        benchmark::RegisterBenchmark(
          ((subject ? "subject" : "baseline") + suffix).c_str(),
          subject ? pair.subject : pair.baseline);
      }
    }
  }
}

}  // namespace

// Usage: quibo_benchmarks [--rounds=N] [Google Benchmark options]
int main(int argc, char ** argv)
{
  register_rounds(take_rounds(argc, argv));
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

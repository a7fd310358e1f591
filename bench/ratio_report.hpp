// The ratio lines that every benchmark program of the project ends with.
#ifndef QUIBO_BENCH_RATIO_REPORT_HPP_
#define QUIBO_BENCH_RATIO_REPORT_HPP_

#include <string>
#include <vector>

namespace quibo_bench
{

/// Returns the median of the values (the mean of the middle two for an even count), 0 for none.
double median(std::vector<double> values);

/// Prints "ratio LABEL: R (subject S UNIT, baseline B UNIT, median of N rounds)": R is the
/// median over the rounds of subject[i] / baseline[i], S and B the medians of each side. Round i
/// timed the two sides next to each other, so that a load which comes and goes on the machine
/// moves both alike. Prints "ratio LABEL: no baseline" when the two have no round in common.
void print_ratio(const std::string & label, const std::vector<double> & subject,
  const std::vector<double> & baseline, const char * unit);

}  // namespace quibo_bench

#endif  // QUIBO_BENCH_RATIO_REPORT_HPP_

// Naming rule that pairs a benchmark with the baseline it is measured against.
#ifndef QUIBO_BENCH_RATIO_HPP_
#define QUIBO_BENCH_RATIO_HPP_

// A benchmark named "subject/LABEL" is reported as a ratio against the one named "baseline/LABEL"
// of the same run: its time per iteration divided by the baseline's. LABEL may contain slashes.
#define QUIBO_SUBJECT(label) "subject/" label
#define QUIBO_BASELINE(label) "baseline/" label

#endif  // QUIBO_BENCH_RATIO_HPP_

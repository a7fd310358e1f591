// The pairs that the benchmark executable times.
#include "ratio.hpp"

#include <string>
#include <utility>
#include <vector>

namespace quibo_bench
{

std::vector<Pair> & pairs()
{
  static std::vector<Pair> all;
  return all;
}

bool add_pair(const std::string & label, Body subject, Body baseline)
{
  pairs().push_back({label, std::move(subject), std::move(baseline)});
  return true;
}

}  // namespace quibo_bench

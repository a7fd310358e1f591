// The publisher's send loop with retries.
#include "sending.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace quibo_demo
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFirstBackOff(1);
constexpr std::chrono::milliseconds kLongestBackOff(100);

// The reason for a failed write of message number (counted from 1).
std::string write_failure(uint32_t number, uint32_t count, const std::string & why)
{
  return "writing message " + std::to_string(number) + " of " + std::to_string(count) +
         " failed: " + why;
}

}  // namespace

bool write_all(eprosima::fastdds::dds::DataWriter & writer, void * sample, uint32_t count,
  PeerWatch & watch, int32_t readers, double timeout, Progress & progress, Sending & sending,
  std::string & error)
{
  const auto patience =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  Clock::time_point last_progress = Clock::now();
  std::chrono::milliseconds back_off = kFirstBackOff;
  while (sending.sent < count) {
    if (writer.write(sample)) {
      ++sending.sent;
      progress.update(sending.sent);
      last_progress = Clock::now();
      back_off = kFirstBackOff;
      continue;
    }
    const int32_t matched = watch.matched();
    if (stop_requested()) {
      error = "stopped by a signal";
    } else if (matched < readers) {
      error = write_failure(sending.sent + 1, count, "only " + std::to_string(matched) + " of " +
          std::to_string(readers) + " subscribers still matched");
    } else if (Clock::now() - last_progress >= patience) {
      error = write_failure(sending.sent + 1, count, "no write succeeded for " +
          seconds_text(timeout));
    } else {
      ++sending.retries;
      progress.refresh(sending.sent);
      std::this_thread::sleep_for(back_off);
      back_off = std::min(back_off * 2, kLongestBackOff);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace quibo_demo

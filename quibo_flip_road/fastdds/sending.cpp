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

// The publisher's send loop: retries, and a wait for acknowledgements every so many messages.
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

// The reason when the readers needed have all left, or empty while one is still matched: a
// reader that leaves early (as ros2 topic echo --once does) holds up none that stay.
std::string reader_left(PeerWatch & watch, int32_t readers)
{
  const int32_t matched = watch.matched();
  return readers == 0 || matched > 0 ? std::string() :
         "a subscriber left (0 of " + std::to_string(readers) + " still matched)";
}

// A sample lent by the writer that has not been written yet; given back when dropped.
class LentSample
{
public:
  explicit LentSample(eprosima::fastdds::dds::DataWriter & writer)
  : writer_(writer)
  {
  }

  ~LentSample()
  {
    if (sample_ != nullptr) {
      writer_.discard_loan(sample_);
    }
  }

  LentSample(const LentSample &) = delete;
  LentSample & operator=(const LentSample &) = delete;

  // Borrows a sample built in place unless one is held; false with a reason in error when the
  // writer cannot lend at all, true with none held when its pool has no free sample now.
  bool borrow(std::string & error)
  {
    if (sample_ != nullptr) {
      return true;
    }
    const ReturnCode_t code = writer_.loan_sample(
      sample_, eprosima::fastdds::dds::DataWriter::LoanInitializationKind::
      CONSTRUCTED_LOAN_INITIALIZATION);
    if (code == ReturnCode_t::RETCODE_OK || code == ReturnCode_t::RETCODE_OUT_OF_RESOURCES) {
      return true;
    }
    sample_ = nullptr;
    error = "the writer lent no sample (Fast DDS return code " + std::to_string(code()) +
      "; loans need a plain type)";
    return false;
  }

  // The sample held, or null.
  void * get() const
  {
    return sample_;
  }

  // Forgets the sample once the writer has taken it back by a write.
  void written()
  {
    sample_ = nullptr;
  }

private:
  eprosima::fastdds::dds::DataWriter & writer_;
  void * sample_ = nullptr;
};

}  // namespace

bool wait_for_acknowledgements(
  eprosima::fastdds::dds::DataWriter & writer, PeerWatch & watch,
  int32_t readers, double timeout, uint32_t sent, std::string & error)
{
  const bool acknowledged = wait_until(
    std::chrono::duration<double>(timeout),
    [&writer](std::chrono::duration<double> slice) {
      return writer.wait_for_acknowledgments(eprosima::fastrtps::Duration_t(slice.count())) ==
      ReturnCode_t::RETCODE_OK;
    });
  // With no reader left, everything counts as acknowledged at once.
  error = reader_left(watch, readers);
  if (!error.empty()) {
    error += " before acknowledging the first " + std::to_string(sent) + " messages";
  } else if (stop_requested()) {
    error = "stopped by a signal";
  } else if (!acknowledged) {
    error = "the first " + std::to_string(sent) + " messages were not all acknowledged within " +
      seconds_text(timeout);
  }
  return error.empty();
}

bool write_all(
  eprosima::fastdds::dds::DataWriter & writer, void * sample, uint32_t count, uint32_t every,
  PeerWatch & watch, int32_t readers, double timeout, Progress * progress, Sending & sending,
  std::string & error)
{
  const auto patience =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  Clock::time_point last_progress = Clock::now();
  std::chrono::milliseconds back_off = kFirstBackOff;
  LentSample lent(writer);
  Pacer pacer(sending.rate);
  bool due = false;
  while (sending.sent < count) {
    // A message whose write was refused is still due: it is retried, not paced again. The wait
    // for its turn is no lack of progress.
    if (!due) {
      due = pacer.wait_turn();
      last_progress = Clock::now();
    }
    if (stop_requested()) {
      error = "stopped by a signal";
      return false;
    }
    if (sending.loans && !lent.borrow(error)) {
      error = write_failure(sending.sent + 1, count, error);
      return false;
    }
    void * const message = sending.loans ? lent.get() : sample;
    if (message != nullptr && writer.write(message)) {
      if (sending.loans) {
        lent.written();
        ++sending.lent;
      }
      ++sending.sent;
      due = false;
      if (progress != nullptr) {
        progress->update(sending.sent);
      }
      if (every != 0 && (sending.sent % every == 0 || sending.sent == count) &&
        !wait_for_acknowledgements(writer, watch, readers, timeout, sending.sent, error))
      {
        return false;
      }
      last_progress = Clock::now();
      back_off = kFirstBackOff;
      continue;
    }
    error = reader_left(watch, readers);
    if (!error.empty()) {
      error = write_failure(sending.sent + 1, count, error);
    } else if (Clock::now() - last_progress >= patience) {
      error = write_failure(
        sending.sent + 1, count, "no write succeeded for " +
        seconds_text(timeout));
    } else {
      ++sending.retries;
      if (progress != nullptr) {
        progress->refresh(sending.sent);
      }
      std::this_thread::sleep_for(back_off);
      back_off = std::min(back_off * 2, kLongestBackOff);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace quibo_demo

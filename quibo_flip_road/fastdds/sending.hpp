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

// The publisher's send loop: every message written, through the transient refusals of the
// middleware, for as long as the readers stay and writes make progress.
#ifndef QUIBO_FLIP_ROAD__FASTDDS__SENDING_HPP_
#define QUIBO_FLIP_ROAD__FASTDDS__SENDING_HPP_

#include <cstdint>
#include <string>

#include <fastdds/dds/publisher/DataWriter.hpp>

#include "dds.hpp"
#include "progress.hpp"

namespace quibo_demo
{

/// How write_all writes, and what it did.
struct Sending
{
  /// Set by the caller: each message is a sample lent by the writer from its pool and built in
  /// place (zero copy, for a plain type with data sharing), not the caller's sample.
  bool loans = false;
  /// Set by the caller: messages a second, paced from the first write on; 0: as fast as the
  /// road goes.
  double rate = 0.0;
  /// Messages written.
  uint32_t sent = 0;
  /// Messages written from lent samples.
  uint32_t lent = 0;
  /// Writes that Fast DDS refused and that were tried again.
  uint64_t retries = 0;
};

/// Messages written between two waits until the readers have acknowledged all: the backlog stays
/// small, and each wait that ends is progress the publisher can see.
constexpr uint32_t kAcknowledgedEvery = 2000;

/// Writes the sample count times, and waits for the readers to acknowledge all of them after
/// every `every` messages and after the last (never when every is 0: best effort). Fast DDS may
/// refuse a reliable write for a while (a shared-memory segment full, or its history full of
/// unacknowledged samples) although the readers are there; such a write is tried again after a
/// back-off that starts at 1 ms and doubles up to 100 ms, and each success resets it. With loans,
/// a pool without a free sample counts as such a refusal, and a lent sample that was not written
/// goes back to the writer.
/**
 * \param readers readers waited for; the run fails once none of them is matched any more.
 * \param timeout seconds of no progress (no write succeeding, or no wait for acknowledgements
 *   ending) after which the run fails.
 * \param progress the line that shows how far the writes are, or null.
 * \return false with a one-line reason in error when fewer than readers are matched, there was
 *   no progress for timeout seconds, or a stop was requested.
 */
bool write_all(
  eprosima::fastdds::dds::DataWriter & writer, void * sample, uint32_t count, uint32_t every,
  PeerWatch & watch, int32_t readers, double timeout, Progress * progress, Sending & sending,
  std::string & error);

/// Waits until the readers have acknowledged every message written, as long as the timeout.
/**
 * \param sent messages written, for the reason.
 * \return false with a reason in error when they did not, fewer than readers are matched, or a
 *   stop was requested.
 */
bool wait_for_acknowledgements(
  eprosima::fastdds::dds::DataWriter & writer, PeerWatch & watch,
  int32_t readers, double timeout, uint32_t sent, std::string & error);

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__FASTDDS__SENDING_HPP_

// The publisher's send loop: every message written, through the transient refusals of the
// middleware, for as long as the readers stay and writes make progress.
#ifndef QUIBO_DEMO__SENDING_HPP_
#define QUIBO_DEMO__SENDING_HPP_

#include <cstdint>
#include <string>

#include <fastdds/dds/publisher/DataWriter.hpp>

#include "dds.hpp"
#include "progress.hpp"

namespace quibo_demo
{

/// What write_all did.
struct Sending
{
  /// Messages written.
  uint32_t sent = 0;
  /// Writes that Fast DDS refused and that were tried again.
  uint64_t retries = 0;
};

/// Writes the sample count times. Fast DDS may refuse a reliable write for a while (its history
/// full of unacknowledged samples, or a shared-memory segment full) although the readers are
/// there; such a write is tried again after a back-off that starts at 1 ms and doubles up to
/// 100 ms, and each success resets it.
/**
 * \param readers readers that must stay matched.
 * \param timeout seconds without a successful write after which the run fails.
 * \return false with a one-line reason in error when fewer than readers are matched after a
 *   refusal, no write succeeded for timeout seconds, or a stop was requested.
 */
bool write_all(eprosima::fastdds::dds::DataWriter & writer, void * sample, uint32_t count,
  PeerWatch & watch, int32_t readers, double timeout, Progress & progress, Sending & sending,
  std::string & error);

}  // namespace quibo_demo

#endif  // QUIBO_DEMO__SENDING_HPP_

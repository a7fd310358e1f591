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

// A Fast DDS topic type that sizes, writes and reads samples only through a CDR callback record.
#ifndef QUIBO_FLIP_ROAD__FASTDDS__FLIP_TOPIC_TYPE_HPP_
#define QUIBO_FLIP_ROAD__FASTDDS__FLIP_TOPIC_TYPE_HPP_

#include <cstdint>
#include <functional>
#include <memory>
#include <fastdds/dds/topic/TopicDataType.hpp>

#include "payload_tally.hpp"
#include "road.hpp"

namespace quibo_demo
{

class FlipTopicType;

/// Returns a sample to the topic type that made it.
struct SampleDeleter
{
  /// The type that made the sample.
  FlipTopicType * type;

  /// Releases the sample through the type's deleteData.
  void operator()(void * sample) const;
};

/// A sample of the message form, owned by the caller.
using Sample = std::unique_ptr<void, SampleDeleter>;

/// The topic type of one message form. A payload is the 4-octet CDR encapsulation (little or big
/// endian, as the host writes it) followed by what the form's serialize callback writes; nothing
/// of the message is known here beyond the callback record.
class FlipTopicType : public eprosima::fastdds::dds::TopicDataType
{
public:
  /// Names the type "<namespace>::dds_::<name>_" from the callback record, as ROS 2 middlewares
  /// do, so that the C and the C++ form of a package meet on one type; sizes its payloads from
  /// the maximum-size callback.
  explicit FlipTopicType(const MessageForm & form);

  /// Writes the encapsulation and the message; false when the callback fails or the payload is
  /// too small (the stream's exception is caught here, since Fast DDS expects none).
  bool serialize(void * data, eprosima::fastrtps::rtps::SerializedPayload_t * payload) override;

  /// Reads the encapsulation and the message, and counts the payload's octets as they arrived
  /// (padding included); false when the callback fails or the payload ends early.
  bool deserialize(eprosima::fastrtps::rtps::SerializedPayload_t * payload, void * data) override;

  /// Returns a function giving the payload size of the message: encapsulation plus its CDR size.
  std::function<uint32_t()> getSerializedSizeProvider(void * data) override;

  /// Makes a message of the form, through its create function.
  void * createData() override;

  /// Releases a message made by createData.
  void deleteData(void * data) override;

  /// Makes a sample that releases itself.
  Sample make_sample();

  /// Flip has no key: always false.
  bool getKey(
    void * data, eprosima::fastrtps::rtps::InstanceHandle_t * handle,
    bool force_md5 = false) override;

  /// The maximum-size callback reports a bound (bounds code 1 or 3; Flip: 3).
  bool is_bounded() const override;

  /// The maximum-size callback reports a plain type (bounds code 3): its memory image is its wire
  /// form, of the maximum size, so Fast DDS may lend samples from its pool and hand them over
  /// without serializing (data sharing).
  bool is_plain() const override;

  /// Builds a message of the form in memory that Fast DDS lends; false when the form has no
  /// in-place construction or it failed.
  bool construct_sample(void * memory) const override;

  /// The bounds code of the maximum-size callback: 0 unbounded, 1 bounded, 3 plain.
  int bounds_code() const;

  /// The number of payloads that deserialize has read: none for a sample read in place.
  uint32_t deserialized() const;

  /// The payloads that deserialize read, by their octets.
  const PayloadTally & payloads() const;

private:
  MessageForm form_;
  char bounds_code_ = ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE;
  PayloadTally payloads_;
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__FASTDDS__FLIP_TOPIC_TYPE_HPP_

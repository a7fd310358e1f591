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

// The baseline of the road benchmark: a Fast DDS topic type of one octet written by hand, as a
// user would write one for a type of their own.
#ifndef QUIBO_FLIP_ROAD__BENCH__RAW_OCTET_TYPE_HPP_
#define QUIBO_FLIP_ROAD__BENCH__RAW_OCTET_TYPE_HPP_

#include <cstdint>
#include <functional>
#include <new>

#include <fastdds/dds/topic/TopicDataType.hpp>

namespace quibo_bench
{

/// The sample of RawOctetType.
struct RawOctet
{
  uint8_t value = 0;
};

/// A topic type whose payload is the 4-octet CDR encapsulation and one octet that it writes and
/// reads with the stream's own operators, inline; nothing goes through a type support library.
class RawOctetType : public eprosima::fastdds::dds::TopicDataType
{
public:
  /// Names the type "quibo_bench::RawOctet_", sized for the encapsulation and the octet.
  RawOctetType();

  /// Writes the encapsulation and the octet; false when the payload is too small.
  bool serialize(void * data, eprosima::fastrtps::rtps::SerializedPayload_t * payload) override;

  /// Reads the encapsulation and the octet; false when the payload ends early.
  bool deserialize(eprosima::fastrtps::rtps::SerializedPayload_t * payload, void * data) override;

  /// Returns a function giving the payload size: 5.
  std::function<uint32_t()> getSerializedSizeProvider(void * data) override;

  /// Makes a RawOctet.
  void * createData() override;

  /// Releases a RawOctet made by createData.
  void deleteData(void * data) override;

  /// No key: always false.
  bool getKey(
    void * data, eprosima::fastrtps::rtps::InstanceHandle_t * handle,
    bool force_md5 = false) override;

  /// The payload has a fixed size: true.
  bool is_bounded() const override;

  /// The sample's memory image is its wire form (one octet, no padding): true, so Fast DDS may
  /// lend samples and share them in place, as for a plain Flip.
  bool is_plain() const override;

  /// Builds a RawOctet in memory that Fast DDS lends.
  bool construct_sample(void * memory) const override;
};

}  // namespace quibo_bench

#endif  // QUIBO_FLIP_ROAD__BENCH__RAW_OCTET_TYPE_HPP_

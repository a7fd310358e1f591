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

// A hand-written one-octet Fast DDS topic type.
#include "raw_octet_type.hpp"

#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>
#include <fastcdr/exceptions/Exception.h>
#include <fastdds/rtps/common/SerializedPayload.h>

namespace quibo_bench
{

namespace
{

using eprosima::fastcdr::Cdr;
using eprosima::fastcdr::FastBuffer;
using eprosima::fastrtps::rtps::SerializedPayload_t;

// The octets of the data on the wire, and of the payload with its encapsulation.
constexpr uint32_t kDataSize = 1;
constexpr uint32_t kPayloadSize = 4 + kDataSize;

}  // namespace

RawOctetType::RawOctetType()
{
  setName("quibo_bench::RawOctet_");
  // Payload pools hand out whole 4-octet units.
  m_typeSize = (kPayloadSize + 3u) & ~3u;
  m_isGetKeyDefined = false;
  auto_fill_type_object(false);
  auto_fill_type_information(false);
}

bool RawOctetType::serialize(void * data, SerializedPayload_t * payload)
{
  FastBuffer buffer(reinterpret_cast<char *>(payload->data), payload->max_size);
  Cdr ser(buffer, Cdr::DEFAULT_ENDIAN, Cdr::DDS_CDR);
  payload->encapsulation = ser.endianness() == Cdr::BIG_ENDIANNESS ? CDR_BE : CDR_LE;
  try {
    ser.serialize_encapsulation();
    ser << static_cast<RawOctet *>(data)->value;
  } catch (const eprosima::fastcdr::exception::Exception &) {
    return false;
  }
  payload->length = static_cast<uint32_t>(ser.getSerializedDataLength());
  return true;
}

bool RawOctetType::deserialize(SerializedPayload_t * payload, void * data)
{
  FastBuffer buffer(reinterpret_cast<char *>(payload->data), payload->length);
  Cdr deser(buffer, Cdr::DEFAULT_ENDIAN, Cdr::DDS_CDR);
  try {
    deser.read_encapsulation();
    deser >> static_cast<RawOctet *>(data)->value;
  } catch (const eprosima::fastcdr::exception::Exception &) {
    return false;
  }
  return true;
}

std::function<uint32_t()> RawOctetType::getSerializedSizeProvider(void * data)
{
  (void)data;
  return []() {return kPayloadSize;};
}

void * RawOctetType::createData()
{
  return new RawOctet();
}

void RawOctetType::deleteData(void * data)
{
  delete static_cast<RawOctet *>(data);
}

bool RawOctetType::getKey(void *, eprosima::fastrtps::rtps::InstanceHandle_t *, bool)
{
  return false;
}

bool RawOctetType::is_bounded() const
{
  return true;
}

bool RawOctetType::is_plain() const
{
  return sizeof(RawOctet) == kDataSize;
}

bool RawOctetType::construct_sample(void * memory) const
{
  new (memory) RawOctet();
  return true;
}

}  // namespace quibo_bench

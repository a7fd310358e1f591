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

// The Fast DDS topic type of the demo: CDR encapsulation plus the callback record, nothing else.
#include "flip_topic_type.hpp"

#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>
#include <fastcdr/exceptions/Exception.h>
#include <fastdds/rtps/common/SerializedPayload.h>

#include <string>

namespace quibo_demo
{

namespace
{

using eprosima::fastcdr::Cdr;
using eprosima::fastcdr::FastBuffer;
using eprosima::fastrtps::rtps::SerializedPayload_t;

// Octets of the CDR encapsulation that every DDS payload starts with.
constexpr uint32_t kEncapsulationSize = 4;

}  // namespace

FlipTopicType::FlipTopicType(const MessageForm & form)
: form_(form)
{
  setName(
    (std::string(form.callbacks->message_namespace_) + "::dds_::" +
    form.callbacks->message_name_ + "_").c_str());
  const size_t max_size = form.callbacks->max_serialized_size(bounds_code_);
  // Payload pools hand out whole 4-octet units.
  m_typeSize = (kEncapsulationSize + static_cast<uint32_t>(max_size) + 3u) & ~3u;
  m_isGetKeyDefined = false;
  // There is no type object to announce: the type is known only through its callbacks.
  auto_fill_type_object(false);
  auto_fill_type_information(false);
}

bool FlipTopicType::serialize(void * data, SerializedPayload_t * payload)
{
  FastBuffer buffer(reinterpret_cast<char *>(payload->data), payload->max_size);
  Cdr ser(buffer, Cdr::DEFAULT_ENDIAN, Cdr::DDS_CDR);
  payload->encapsulation = ser.endianness() == Cdr::BIG_ENDIANNESS ? CDR_BE : CDR_LE;
  try {
    ser.serialize_encapsulation();
    if (!form_.callbacks->cdr_serialize(data, ser)) {
      return false;
    }
  } catch (const eprosima::fastcdr::exception::Exception &) {
    return false;
  }
  payload->length = static_cast<uint32_t>(ser.getSerializedDataLength());
  return true;
}

bool FlipTopicType::deserialize(SerializedPayload_t * payload, void * data)
{
  FastBuffer buffer(reinterpret_cast<char *>(payload->data), payload->length);
  Cdr deser(buffer, Cdr::DEFAULT_ENDIAN, Cdr::DDS_CDR);
  try {
    deser.read_encapsulation();
    if (!form_.callbacks->cdr_deserialize(deser, data)) {
      return false;
    }
  } catch (const eprosima::fastcdr::exception::Exception &) {
    return false;
  }
  payloads_.add(payload->data, payload->length);
  return true;
}

std::function<uint32_t()> FlipTopicType::getSerializedSizeProvider(void * data)
{
  const message_type_support_callbacks_t * callbacks = form_.callbacks;
  return [callbacks, data]() {
           return kEncapsulationSize + callbacks->get_serialized_size(data);
         };
}

void * FlipTopicType::createData()
{
  return form_.create();
}

void FlipTopicType::deleteData(void * data)
{
  form_.destroy(data);
}

Sample FlipTopicType::make_sample()
{
  return Sample(createData(), SampleDeleter{this});
}

void SampleDeleter::operator()(void * sample) const
{
  type->deleteData(sample);
}

bool FlipTopicType::getKey(void *, eprosima::fastrtps::rtps::InstanceHandle_t *, bool)
{
  return false;
}

bool FlipTopicType::is_bounded() const
{
  return bounds_code_ != ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE;
}

bool FlipTopicType::is_plain() const
{
  return bounds_code_ == ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE;
}

int FlipTopicType::bounds_code() const
{
  return bounds_code_;
}

bool FlipTopicType::construct_sample(void * memory) const
{
  if (form_.construct == nullptr) {
    return false;
  }
  return form_.construct(memory);
}

uint32_t FlipTopicType::deserialized() const
{
  return payloads_.count();
}

const PayloadTally & FlipTopicType::payloads() const
{
  return payloads_;
}

}  // namespace quibo_demo

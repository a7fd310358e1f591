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

// The behaviour tests that both CDR flavours of a package pass alike, over a flavour's handle:
// each flavour's test source defines its traits (Message, handle(), identifier(), its library and
// record names, what a null message writes on stderr) and instantiates CdrFlavourTest for them.
// Include it in one source of a test executable: it defines the executable's counting fwrite.
#ifndef CDR_FLAVOUR_TEST_HPP_
#define CDR_FLAVOUR_TEST_HPP_

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>
#include <fastcdr/exceptions/NotEnoughMemoryException.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"

#include "elf_symbols.hpp"

namespace quibo_cdr_test
{

// Calls of fwrite on stderr so far, counted by the fwrite below.
inline int stderr_fwrite_calls = 0;

}  // namespace quibo_cdr_test

// Counts the calls that write to stderr, then hands every call on to the C library's fwrite. The
// executable exports it, so that the libraries' calls reach it first.
extern "C" size_t fwrite(const void * data, size_t size, size_t count, FILE * stream)
{
  using Fwrite = size_t (*)(const void *, size_t, size_t, FILE *);
  static const Fwrite next = reinterpret_cast<Fwrite>(dlsym(RTLD_NEXT, "fwrite"));
  if (stream == stderr) {
    ++quibo_cdr_test::stderr_fwrite_calls;
  }
  return next(data, size, count, stream);
}

namespace quibo_cdr_test
{

using eprosima::fastcdr::Cdr;
using eprosima::fastcdr::FastBuffer;
using eprosima::fastcdr::exception::NotEnoughMemoryException;

// What the octets of a stream's buffer hold before anything is written there.
constexpr char kUnwritten = 0x5A;

// A stream over a buffer of fixed size that cannot grow, so that running out of room raises.
class FixedStream
{
public:
  explicit FixedStream(size_t size, Cdr::Endianness endianness = Cdr::DEFAULT_ENDIAN)
  : octets_(size, kUnwritten), buffer_(octets_.data(), size), cdr_(buffer_, endianness) {}

  Cdr & cdr() {return cdr_;}
  size_t position() const {return cdr_.getSerializedDataLength();}
  uint8_t octet(size_t index) const {return static_cast<uint8_t>(octets_.at(index));}

  // Writes octets of value 0xEE up to the given position.
  void fill_to(size_t position)
  {
    while (cdr_.getSerializedDataLength() < position) {
      cdr_ << static_cast<uint8_t>(0xEE);
    }
  }

private:
  std::vector<char> octets_;
  FastBuffer buffer_;
  Cdr cdr_;
};

const message_type_support_callbacks_t & callbacks_of(const rosidl_message_type_support_t * handle)
{
  return *static_cast<const message_type_support_callbacks_t *>(handle->data);
}

// The stream positions at which the sizing functions are checked, the largest one included.
inline const size_t kAlignments[] = {0, 1, 3, 4, 7, std::numeric_limits<size_t>::max()};

// The identifier in a flavour's handle as loading left it, read from the record itself: the test's
// static initialisation runs after the libraries' own and before any getter call.
template<class Flavour>
const char * loaded_identifier()
{
  const void * handle =
    quibo_test::loaded_object(Flavour::kLibrary, Flavour::kHandleRecord).address;
  return handle == nullptr ? "handle not found" :
         static_cast<const rosidl_message_type_support_t *>(handle)->typesupport_identifier;
}

template<class Flavour>
class CdrFlavourTest : public ::testing::Test
{
protected:
  using Message = typename Flavour::Message;

  static Message message_with(uint8_t value)
  {
    Message message;
    message.structure_needs_at_least_one_member = value;
    return message;
  }

  const message_type_support_callbacks_t & callbacks = callbacks_of(Flavour::handle());
};

TYPED_TEST_SUITE_P(CdrFlavourTest);

TYPED_TEST_P(CdrFlavourTest, HandleHoldsTheDependencysIdentifierPointerAndTheRecord)
{
  const rosidl_message_type_support_t * handle = TypeParam::handle();
  EXPECT_EQ(handle, TypeParam::handle());
  EXPECT_EQ(handle->typesupport_identifier, TypeParam::identifier());
  EXPECT_EQ(handle->func, &get_message_typesupport_handle_function);
  EXPECT_STREQ(this->callbacks.message_namespace_, TypeParam::kMessageNamespace);
  EXPECT_STREQ(this->callbacks.message_name_, "Flip");

  const auto message = this->message_with(200);
  EXPECT_EQ(this->callbacks.get_serialized_size(&message), 1u);
  EXPECT_EQ(this->callbacks.get_serialized_size(nullptr), 1u);
  char bounds = 0;
  EXPECT_EQ(this->callbacks.max_serialized_size(bounds), 1u);
  EXPECT_EQ(bounds, ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE);
}

// The handle is writable only for its identifier, which loading sets; the callback record is
// read-only once loaded.
TYPED_TEST_P(CdrFlavourTest, RecordsLieInTheirStorageAndLoadingSetsTheIdentifier)
{
  EXPECT_EQ(TypeParam::identifier_at_load, TypeParam::identifier());
  const struct
  {
    const char * name;
    const void * expected;
    bool read_only;
  } records[] = {
    {TypeParam::kHandleRecord, TypeParam::handle(), false},
    {TypeParam::kCallbacksRecord, TypeParam::handle()->data, true},
  };
  for (const auto & r : records) {
    SCOPED_TRACE(r.name);
    const quibo_test::LoadedObject loaded = quibo_test::loaded_object(TypeParam::kLibrary, r.name);
    EXPECT_EQ(loaded.address, r.expected);
    EXPECT_EQ(quibo_test::read_only_after_load(loaded.symbol), r.read_only) <<
      loaded.symbol.section;
  }
}

// One octet at the current position, nothing before or after it, whatever the position and the
// byte order; reading takes exactly that octet back.
TYPED_TEST_P(CdrFlavourTest, OneUnpaddedOctetAtAnyPosition)
{
  for (const Cdr::Endianness endianness : {Cdr::BIG_ENDIANNESS, Cdr::LITTLE_ENDIANNESS}) {
    for (const size_t start : std::vector<size_t>{0, 1, 3, 7}) {
      for (const uint8_t value : std::vector<uint8_t>{0x00, 0x2A, 0x80, 0xFF}) {
        SCOPED_TRACE(
          testing::Message() << "endianness " << int{endianness} << ", start " <<
            start << ", value " << int{value});
        FixedStream stream(start + 2, endianness);
        stream.fill_to(start);
        const auto sent = this->message_with(value);
        ASSERT_TRUE(this->callbacks.cdr_serialize(&sent, stream.cdr()));
        EXPECT_EQ(stream.position(), start + 1);
        EXPECT_EQ(stream.octet(start), value);
        EXPECT_EQ(stream.octet(start + 1), static_cast<uint8_t>(kUnwritten));

        stream.cdr().reset();
        stream.fill_to(start);
        auto received = this->message_with(static_cast<uint8_t>(~value));
        ASSERT_TRUE(this->callbacks.cdr_deserialize(stream.cdr(), &received));
        EXPECT_EQ(stream.position(), start + 1);
        EXPECT_EQ(received.structure_needs_at_least_one_member, value);
      }
    }
  }
}

// The C flavour says so on stderr in one write; the C++ flavour's guard says nothing.
TYPED_TEST_P(CdrFlavourTest, NullMessageIsRefusedWithoutTouchingTheStream)
{
  using Callbacks = message_type_support_callbacks_t;
  const struct
  {
    const char * name;
    bool (* call)(const Callbacks & record, Cdr & cdr);
  } calls[] = {
    {"serialize", [](const Callbacks & record, Cdr & cdr) {
        return record.cdr_serialize(nullptr, cdr);
      }},
    {"deserialize", [](const Callbacks & record, Cdr & cdr) {
        return record.cdr_deserialize(cdr, nullptr);
      }},
  };
  for (const auto & call : calls) {
    FixedStream stream(4);
    stream.fill_to(1);
    testing::internal::CaptureStderr();
    const int writes_before = stderr_fwrite_calls;
    EXPECT_FALSE(call.call(this->callbacks, stream.cdr())) << call.name;
    EXPECT_EQ(stderr_fwrite_calls - writes_before, TypeParam::kNullMessageWrites) << call.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), TypeParam::kNullMessageText) << call.name;
    EXPECT_EQ(stream.position(), 1u) << call.name;
    EXPECT_EQ(stream.octet(1), static_cast<uint8_t>(kUnwritten)) << call.name;
  }
}

// A full buffer and a read past its end raise the stream's own exception through the callbacks;
// the failed read leaves the message as it was.
TYPED_TEST_P(CdrFlavourTest, StreamExceptionsPassThrough)
{
  FixedStream stream(1);
  stream.fill_to(1);
  const auto sent = this->message_with(9);
  EXPECT_THROW(this->callbacks.cdr_serialize(&sent, stream.cdr()), NotEnoughMemoryException);
  EXPECT_EQ(stream.position(), 1u);

  auto received = this->message_with(9);
  EXPECT_THROW(this->callbacks.cdr_deserialize(stream.cdr(), &received), NotEnoughMemoryException);
  EXPECT_EQ(received.structure_needs_at_least_one_member, 9);
  EXPECT_EQ(stream.position(), 1u);
}

// ---- across the flavours --------------------------------------------------------------------

REGISTER_TYPED_TEST_SUITE_P(
  CdrFlavourTest, HandleHoldsTheDependencysIdentifierPointerAndTheRecord,
  RecordsLieInTheirStorageAndLoadingSetsTheIdentifier, OneUnpaddedOctetAtAnyPosition,
  NullMessageIsRefusedWithoutTouchingTheStream, StreamExceptionsPassThrough);

}  // namespace quibo_cdr_test

#endif  // CDR_FLAVOUR_TEST_HPP_

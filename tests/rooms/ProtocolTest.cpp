/*
 * Checks the message format from both ends: values keep their types through encoding and decoding,
 * the writer throws on values it must not send, and the framing around a stream stays small.
 */
#include <climits>

#include <gtest/gtest.h>

#include "rooms/Protocol.h"
#include "support/Mutation.h"

namespace Qel {
namespace {

TEST(Protocol, ValuesKeepTheirTypes) {
  NetValues values = AssortedValues();
  values.insert(values.end(), {INT_MIN, INT_MAX, std::string(20'000, 'x')});
  const Bytes message = Wire::Encode(Wire::Request(Wire::Stream{.values = values}));
  EXPECT_TRUE(std::get<Wire::Stream>(Wire::DecodeRequest(message)).values == values);

  const std::vector<std::string> names = {"a", "b"};
  EXPECT_EQ(NetValue::Of(names).As<std::vector<std::string>>(), names);
  // One element of the wrong type makes the whole conversion fail; the matching ones are not
  // returned.
  EXPECT_FALSE(NetValue(NetValues{"a", 1}).As<std::vector<std::string>>());
}

TEST(Protocol, TheWriterRefusesWhatTheReaderWould) {
  NetValue deep;
  // Each turn wraps the value in one more list, MAX_NESTING in all, and the stream's own list
  // holds the result.
  for (int i = 0; i < Wire::MAX_NESTING; ++i) deep = NetValues{deep};
  for (const NetValue& bad :
       {deep, NetValue(Vec3(0, NAN, 0)), NetValue(Bytes(Wire::MAX_REQUEST_SIZE))}) {
    EXPECT_THROW(Wire::Encode(Wire::Request(Wire::Stream{.values = {bad}})), MalformedData);
  }
}

TEST(Protocol, FramingAddsAtMostTwelveBytesToAStream) {
  const Wire::Stream empty{.viewId = ViewIds::FirstOfCreator(100), .sentAt = UINT32_MAX};
  EXPECT_LE(Wire::Encode(Wire::Notice{100, empty}).size(), 12);
}

}  // namespace
}  // namespace Qel

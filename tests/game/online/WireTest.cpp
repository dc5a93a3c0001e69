/*
 * Pins the byte layouts of the values that players exchange and checks that malformed bytes are
 * refused or replaced with harmless values. Most cases pass a value through ExpectEncoding, which
 * compares its code and bytes with literals and then decodes those same literals, so that encoder
 * and decoder are each held to the written format. Cases for bad input call Decode directly and
 * look for an empty result. The level bounds set by the fixture are shared compressor state, and
 * the packed positions depend on them.
 */
#include "engine/net/Net.h"
#include "game/online/session/PartySettings.h"
#include "game/online/session/QELPlayerListData.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/sync/RigidbodySerializationData.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Compressor = NetworkCompressor;
using Buffer = PlayerStateSerializationBuffer;

class WireTypes : public PlayTest {
 protected:
  WireTypes() {
    driver.StartIn("test_level");
    // Positions are scaled to this box, which reaches 100, 50 and 100 either way from its centre,
    // so changing it changes the expected position bytes below.
    Compressor::SetLevelBounds({VEC_ZERO, {100, 50, 100}});
  }

  // Takes the same path as a received custom value. The result is empty if the bytes are refused,
  // which differs from a decoded null pointer.
  template <class T>
  static std::optional<T> Decode(uint8_t code, const Bytes& bytes) {
    return NetValue(CustomValue{code, bytes}).As<T>();
  }

  /// Returns what the bytes decode to.
  template <class T>
  static T ExpectEncoding(const T& value, uint8_t code, const Bytes& bytes) {
    // std::get throws if the value was not sent as a custom value, which ends the test at once.
    const auto sent = std::get<CustomValue>(NetValue::Of(value).GetContent());
    EXPECT_EQ(sent.code, code);
    EXPECT_EQ(sent.bytes, bytes);
    // Decodes the expected bytes, not the sent ones, so a mistake shared by both directions can't
    // cancel itself out.
    return Decode<T>(code, bytes).value();
  }
};

// Each axis becomes a little-endian number from 0 to 0xFE00 (65024). The point is first clamped to
// (10, -50, 100); then x gives 110 / 200 * 65024 = 35763 = 0x8BB3, which reads back as 9.9994. The
// middle of a range is exactly 0x7F00, so a zero survives unchanged.
TEST_F(WireTypes, CarriesPackedPositionsAndRotations) {
  const auto point =
      ExpectEncoding(CompressedVector3{Compressor::CompressVector3InLevelBounds({10, -80, 250})},
                     253, {0xB3, 0x8B, 0x00, 0x00, 0x00, 0xFE});
  EXPECT_LT(Distance(Compressor::DecompressVector3InLevelBounds(point.bytes), {9.9994f, -50, 100}),
            1e-4f);

  const auto flat =
      ExpectEncoding(CompressedVector2{Compressor::CompressVector2InLevelBounds({0, 100})}, 252,
                     {0x00, 0x7F, 0x00, 0xFE});
  EXPECT_EQ(Compressor::DecompressVector2InLevelBounds(flat.bytes), Vec2(0, 100));

  // Each component takes one byte, (value + 1) * 127, with w last: 0 becomes 127 and 1 becomes
  // 254.
  const auto turn = ExpectEncoding(
      CompressedQuaternion{Compressor::CompressQuaternion(NO_ROTATION)}, 251, {127, 127, 127, 254});
  EXPECT_EQ(Compressor::DecompressQuaternion(turn.bytes), NO_ROTATION);
}

TEST_F(WireTypes, MakesSomethingHarmlessOfOddPackedValues) {
  // The length selects the format. Five bytes are read as one byte per axis with the rest ignored,
  // and twelve as three floats; twelve bytes of 0xFF are NaNs and become zero.
  const std::pair<Bytes, Vec3> points[] = {{{1, 2}, VEC_ZERO},
                                           {{254, 0, 127, 9, 9}, {100, -50, 0}},
                                           {Bytes(9, 1), VEC_ZERO},
                                           {Compressor::Vector3ToByteArray({1, 2, 3}), {1, 2, 3}},
                                           {Bytes(12, 0xFF), VEC_ZERO}};
  for (const auto& [bytes, point] : points)
    EXPECT_EQ(Compressor::DecompressVector3InLevelBounds(bytes), point);
  // Four bytes of 127 have a valid length but decode to four zeros, which is no rotation and can't
  // be normalized.
  for (const Bytes& bytes : {Bytes(3, 1), Bytes(4, 127), Bytes(16, 1), Bytes(400, 1)})
    EXPECT_EQ(Compressor::DecompressQuaternion(bytes), NO_ROTATION);
  EXPECT_EQ(Compressor::CompressVector3InCustomBounds({1, 2, 3}, 2, {}), Bytes(6, 0));
}

TEST_F(WireTypes, CarriesInputsAndASnapshot) {
  const PlayerTickInputs running{.moveDirection = {0, 1}, .cameraAngle = 120, .jump = true};
  PlayerTickInputs striking = running;
  striking.attack = true;
  // This and the 0.9 degrees below are too small to be sent, so the second tick carries neither.
  striking.moveDirection.x = 0.005f;
  striking.cameraAngle += 0.9f;
  // The last argument is the tick from which the buffer counts: ticks 100 and 103 are sent as
  // offsets 0 and 3.
  const Buffer buffer{{PlayerInputChanges::AllOf(running, 100),
                       PlayerInputChanges::Between(striking, running, 103)},
                      PlayerReconciliationState{{0, 50, -100}, 240, {50, 0, 0}, 6, 13},
                      100};

  // clang-format off
  const auto ticks = ExpectEncoding(buffer, 255, {
      100, 0, 0, 0,   2, 0, 0, 0,
      0x0F, 128, 255, 85, 0b01, 0,
      0x03, 0b11, 3,  // the jump button is still held
      0x00, 0x7F, 0x00, 0xFE, 0x00, 0x00,   170,   0x00, 0xFE, 0x00, 0x7F, 0x00, 0x7F,   6,   13
  }).ExtractPlayerTickStates();
  // clang-format on

  ASSERT_EQ(ticks.size(), 2u);
  // An axis is sent around 128, so 1 becomes 255 and returns as 127 / 128.
  EXPECT_EQ(ticks[0].inputChanges.moveDirection, Vec2(0, 0.9921875f));
  const PlayerReconciliationState snapshot = ticks[0].reconciliationData.value();
  EXPECT_EQ(snapshot.position, Vec3(0, 50, -100));
  EXPECT_EQ(snapshot.velocity, Vec3(50, 0, 0));
  EXPECT_EQ(std::pair(snapshot.VehicleId(), snapshot.SeatIndex()), std::pair(1, 2));

  // The snapshot belongs to the first tick of a buffer alone.
  EXPECT_FALSE(ticks[1].reconciliationData);
  const PlayerTickInputs replayed = ticks[1].inputChanges.CreateTickInputsFromChanges(running);
  EXPECT_TRUE(replayed.jump && replayed.attack);
  EXPECT_EQ(replayed.moveDirection, running.moveDirection);
  // Tick 103 at 0.02 seconds a tick.
  EXPECT_FLOAT_EQ(replayed.tickTime, 2.06f);
}

TEST_F(WireTypes, CarriesWhatChangedEnoughOfABody) {
  // Every difference here is below its threshold, so nothing but an empty flag byte is sent.
  const RigidbodyState creeping{{0.5f, 0, 0}, Euler(0, 29, 0), {0.6f, 0, 0}, {0.3f, 0, 0}};
  ExpectEncoding(RigidbodySerializationData::Between({}, creeping), 250, {0});

  // The quaternion is written with w first but sent with w last, so this half turn about y becomes
  // 127, 254, 127, 127. The speeds -25 and 15 land on the ends of their ranges, 0 and 254.
  const RigidbodyState flying{{100, 0, 0}, {0, 0, 1, 0}, {0, -25, 0}, {0, 0, 15}};
  RigidbodyState received;
  received.ApplySerializationChanges(
      ExpectEncoding(RigidbodySerializationData::Between({}, flying), 250,
                     {0x0F, 0, 254, 0, 127, 0, 127, 127, 254, 127, 127, 0,
                      127,  0, 0,   0, 127, 0, 127, 0,   127, 0,   254}));
  EXPECT_TRUE(RigidbodySerializationData::Between(received, flying).IsEmpty());
}

TEST_F(WireTypes, CarriesThePlayerListAndBearsByViewId) {
  NetworkPlayerController* bear = Driver::Bear().networkPlayerController;
  // The four bytes are the view id 1000000, little-endian, and decoding finds the same controller
  // again by it.
  EXPECT_EQ(ExpectEncoding(bear, 254, {0x40, 0x42, 0x0F, 0x00}), bear);
  // An id that no view has is well formed, so it decodes to a null pointer instead of being
  // dropped.
  EXPECT_EQ(Decode<NetworkPlayerController*>(254, {1, 2, 3, 4}).value(), nullptr);

  QELPlayerListData list;
  ExpectEncoding(list, 249, {0});
  list.RegisterNewPlayer(Net::LocalMember(), 0);
  list.RegisterOwnedPlayerController(Net::LocalMember(), *bear);
  // A count, then nine bytes for each player: member number, slot and the view id of the
  // controller.
  EXPECT_EQ(ExpectEncoding(list, 249, {1, 1, 0, 0, 0, 0, 0x40, 0x42, 0x0F, 0x00})
                .TryGetOwnedPlayerControllerFromRoomPlayer(&Net::LocalMember()),
            bear);
}

TEST_F(WireTypes, DropsWhatIsMalformed) {
  // The count claims 2147483647 changes while three bytes follow, so it can't be trusted for
  // reserving or looping.
  EXPECT_FALSE(Decode<Buffer>(255, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x03, 1, 0}));
  // The three bytes left over are too few for a snapshot, which takes 15.
  EXPECT_FALSE(Decode<Buffer>(255, {0, 0, 0, 0, 1, 0, 0, 0, 0x03, 1, 0, 9, 9, 9}));
  EXPECT_FALSE(Decode<NetworkPlayerController*>(254, {1, 2}));
  // Two flagged fields need at least ten bytes, and seven follow.
  EXPECT_FALSE(Decode<RigidbodySerializationData>(250, {0x03, 0, 0, 0, 0, 0, 0, 1}));

  const Bytes lists[] = {{2, 1, 0, 0, 0, 0, 0, 0, 0, 0},                             // cut short
                         {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // twice
                         {1, 1, 0, 0, 0, 1, 0, 0, 0, 0}};                            // no such slot
  for (const Bytes& list : lists) EXPECT_FALSE(Decode<QELPlayerListData>(249, list));

  // Broken text, a root that is no object, numbers outside the modes and values of the wrong type
  // are each refused as a whole.
  for (const char* json : {"{", "[]", R"({"playerAttackMode":3})", R"({"playerAttackMode":-1})",
                           R"({"playerAttackMode":"2"})", R"({"playerCollisions":1})"})
    EXPECT_FALSE(PartySettings::FromJson(json)) << json;
}

}  // namespace
}  // namespace Qel

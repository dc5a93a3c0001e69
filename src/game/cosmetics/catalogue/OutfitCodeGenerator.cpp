/*
 * Turns outfits into short texts and back. Encoding packs the items into records, encrypts them
 * and writes the result as Base64 after the prefix; decoding undoes these steps in reverse.
 * DecodeOutfitString picks the version by how the text begins. Both directions must use the same
 * outfitCodeRandomArray setting, or existing codes can no longer be read.
 */
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Cipher.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"

namespace Qel::OutfitCodeGenerator {
namespace {

// Two bytes of outfitCodeId and one of level.
constexpr size_t RECORD_SIZE = 3;

Bytes OutfitCodeRandomArray() {
  return SaveManager::VectorFromSetting("save.outfitCodeRandomArray");
}

std::string ToUrlSafeBase64(ByteView bytes) {
  return ReplaceAll(ReplaceAll(ReplaceAll(Cipher::ToBase64(bytes), "/", "_"), "+", "-"), "=", "");
}

// Restores the padding that ToUrlSafeBase64 dropped: a text of 6 characters gets two "=" to reach
// 8.
std::optional<Bytes> FromUrlSafeBase64(std::string_view text) {
  std::string standard = ReplaceAll(ReplaceAll(text, "_", "/"), "-", "+");
  while (standard.size() % 4 != 0) standard += '=';
  return Cipher::FromBase64(standard);
}

Outfit DecodeOutfitStringV2(std::string_view code) {
  const auto encrypted = FromUrlSafeBase64(code.substr(OUTFIT_CODE_V2_PREFIX.size()));
  if (!encrypted) return {};
  const Bytes records = SaveManager::DecryptByteArray(*encrypted, OutfitCodeRandomArray());
  // Only whole records may reach the loop below, which reads three bytes at a time; 7 bytes, for
  // example, are refused.
  if (records.size() % RECORD_SIZE != 0) {
    Log::Error("Code V2 integrity check failed");
    return {};
  }

  Outfit outfit;
  for (ByteReader reader(records); !reader.AtEnd();) {
    const CosmeticDataV2* item = CosmeticManagerV2::TryGetCosmeticByOutfitCodeId(reader.U16());
    // Read even when the item is unknown, so that the reader stands at the next record.
    const int level = reader.U8();
    if (item) outfit.emplace_back(item, level);
  }
  return outfit;
}

/// Old codes were typed by hand: spaces and a plus sign are fine.
std::optional<int> ParseField(std::string_view text) {
  text = Trim(text);
  return ParseInt(text.starts_with('+') ? text.substr(1) : text);
}

Outfit DecodeOutfitStringV1(std::string_view code) {
  Outfit outfit;
  for (const std::string& part : Split(code, '-')) {
    const std::vector<std::string> fields = Split(part, ':');
    // A malformed part is skipped and the rest still counts: "12:1-x-47:2" yields the items 12 and
    // 47.
    if (fields.size() != 2) continue;
    const std::optional<int> legacyId = ParseField(fields[0]), level = ParseField(fields[1]);
    if (!legacyId || !level) continue;
    const CosmeticDataV2* item = CosmeticManagerV2::TryGetCosmeticByLegacyId(*legacyId);
    if (item) outfit.emplace_back(item, *level);
  }
  return outfit;
}

}  // namespace

std::string EncodeOutfitStringV2(const Outfit& outfit) {
  ByteWriter records;
  for (const auto& [item, level] : outfit) {
    // Empty slots are not written, so decoding does not bring them back.
    if (item) records.U16(item->outfitCodeId).U8(level);
  }
  const Bytes encrypted = SaveManager::EncryptByteArray(records.View(), OutfitCodeRandomArray());
  return std::string(OUTFIT_CODE_V2_PREFIX) + ToUrlSafeBase64(encrypted);
}

Outfit DecodeOutfitString(std::string_view code) {
  if (code.starts_with(OUTFIT_CODE_V2_PREFIX)) return DecodeOutfitStringV2(code);
  if (!code.empty() && code[0] >= '0' && code[0] <= '9') return DecodeOutfitStringV1(code);
  return {};
}

}  // namespace Qel::OutfitCodeGenerator

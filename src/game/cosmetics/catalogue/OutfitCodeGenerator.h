// Outfits as short texts: in the save, in a room's player properties and on the clipboard.
//
// Version 2 is "QEL-" and, encrypted and in URL-safe Base64, three bytes to an item: its
// outfitCodeId and its level. Version 1, which is only read, is "12:1-47:2": legacy ids and levels.
#pragma once

#include <string_view>

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel::OutfitCodeGenerator {

inline constexpr std::string_view OUTFIT_CODE_V2_PREFIX = "QEL-";

std::string EncodeOutfitStringV2(const Outfit& outfit);
/// Unknown items are left out, and a text that is no code gives an empty outfit.
Outfit DecodeOutfitString(std::string_view code);

}  // namespace Qel::OutfitCodeGenerator

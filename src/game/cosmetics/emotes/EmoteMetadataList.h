// Which emotes a new slot has, and the order in which the wheel lists them.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

template <class T>
class Type;

struct EmoteMetadata {
  static void Describe(Type<EmoteMetadata>& type);

  bool isUnlockedByDefault = false;
};

struct EmoteMetadataList {
  static constexpr std::string_view FOLDER = "Data";
  static void Describe(Type<EmoteMetadataList>& type);

  /// An emote that is not listed is not unlocked by default.
  EmoteMetadata GetEmoteMetadata(EmoteName emote) const {
    const auto found = emoteMetadataDictionary.find(emote);
    return found == emoteMetadataDictionary.end() ? EmoteMetadata{} : found->second;
  }

  std::map<EmoteName, EmoteMetadata> emoteMetadataDictionary;
  std::vector<EmoteName> orderedEmoteList;  // the order of the wheel's pages after the favourites
};

}  // namespace Qel

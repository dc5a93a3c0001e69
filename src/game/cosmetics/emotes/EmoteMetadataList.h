// Which emotes a new slot has, and the order in which the wheel lists them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Lists.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

template <class T>
class Type;

struct EmoteMetadata {
  bool isUnlockedByDefault = false;
};

struct EmoteMetadataList {
  static constexpr std::string_view FOLDER = "Data";
  static void Describe(Type<EmoteMetadataList>& type);

  /// An emote that is not listed is not unlocked.
  EmoteMetadata GetEmoteMetadata(EmoteName emote) const {
    return {.isUnlockedByDefault =
                Contains(orderedEmoteList, emote) && !Contains(lockedEmotes, emote)};
  }

  std::vector<EmoteName> orderedEmoteList;
  std::vector<EmoteName> lockedEmotes;
};

}  // namespace Qel

// Says which emotes the player may use, and fetches an emote's data when it is to be played.
#pragma once

#include <functional>

#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

class EmoteData;
class Referable;
struct EmoteMetadataList;

class EmoteManager {
 public:
  using EmoteName = Qel::EmoteName;

  static const EmoteMetadataList& GetMetadataList();
  static bool IsUnlockedByDefault(EmoteName emote);
  /// By default or by the current slot. None always is.
  static bool IsUnlocked(EmoteName emote);

  /// For None it calls back at once, with null. Otherwise it does so on a later frame, or calls
  /// `onFailure` when the emote has no data. Neither is called once the owner is gone.
  static void LoadEmoteData(
      EmoteName emote, const Referable* owner, std::function<void(const EmoteData*)> callback,
      std::function<void()> onFailure = [] {});
};

}  // namespace Qel

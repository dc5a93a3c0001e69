/*
 * Answers whether an emote may be used, from the metadata asset and then the current save, and
 * loads an emote's template on request. LoadEmoteData narrows the loaded object to its EmoteData
 * and drops the answer if the asking owner has gone meanwhile.
 */
#include "game/cosmetics/emotes/EmoteManager.h"

#include "engine/content/Assets.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteMetadataList.h"

namespace Qel {

void EmoteMetadata::Describe(Type<EmoteMetadata>& type) {
  type.Field("isUnlockedByDefault", &EmoteMetadata::isUnlockedByDefault);
}

void EmoteMetadataList::Describe(Type<EmoteMetadataList>& type) {
  type.Field("emoteMetadataDictionary", &EmoteMetadataList::emoteMetadataDictionary)
      .Field("orderedEmoteList", &EmoteMetadataList::orderedEmoteList, Required);
}

const EmoteMetadataList& EmoteManager::GetMetadataList() {
  // Loaded at the first call and kept from then on.
  static const auto list = LoadAsset<EmoteMetadataList>("EmoteMetadataList");
  return *list;
}

bool EmoteManager::IsUnlockedByDefault(EmoteName emote) {
  return GetMetadataList().GetEmoteMetadata(emote).isUnlockedByDefault;
}

bool EmoteManager::IsUnlocked(EmoteName emote) {
  return IsUnlockedByDefault(emote) || SaveManager::GetCurrentSave().IsEmoteUnlocked(emote);
}

void EmoteManager::LoadEmoteData(EmoteName emote, const Referable* owner,
                                 std::function<void(const EmoteData*)> callback,
                                 std::function<void()> onFailure) {
  if (emote == EmoteName::None) return callback(nullptr);
  // This failure is reported before the call returns, so the caller's state must be ready by then.
  if (!QELResourceLoader::instance) return onFailure();

  const auto fail = [owner = Ref(owner), onFailure] {
    if (owner) onFailure();
  };
  const auto onEmoteDataLoaded = [owner = Ref(owner), callback, fail](const Object& asset) {
    const EmoteData* data = asset.Get<EmoteData>();
    // A template that loads but has no EmoteData on it counts as failed.
    if (!data) return fail();
    if (owner) callback(data);
  };
  QELResourceLoader::instance->LoadAsset(fmt::format("emotes/{}", NameOf(emote)), onEmoteDataLoaded,
                                         fail);
}

}  // namespace Qel

/*
 * Keeps the placed toys by kind, in lists that the toys themselves fill and empty, and picks a
 * disguise prop from a seed. Entries are weak in effect: a destroyed toy reads as null, so readers
 * check each one.
 */
#include "game/cosmetics/toys/ToysManager.h"

#include "engine/world/Type.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/cosmetics/toys/ToyObject.h"

namespace Qel {

void ToysManager::Describe(Type<ToysManager>& type) {
  type.Field("commonPropObjects", &ToysManager::commonPropObjects);
}

ToysManager::ToyList& ToysManager::GetSpawnedToyList(ToyType type) {
  switch (type) {
    case ToyType::Egg: return eggs;
    case ToyType::SoccerBall: return soccerBalls;
    case ToyType::SoccerGoal: return soccerGoals;
    case ToyType::ColorFlag: return colorFlags;
    case ToyType::RacingFlag: return raceFlags;
    case ToyType::None: break;
  }
  // Cleared at each request, so nothing stored under an unlisted type can be read back.
  _discarded.clear();
  return _discarded;
}

void ToysManager::SetToyInList(ToyType type, int index, ToyObject* toy) {
  if (index < 0) return;
  ToyList& list = GetSpawnedToyList(type);
  // Storing at index 3 in an empty list makes four entries, the first three of them empty.
  if (static_cast<int>(list.size()) <= index) list.resize(index + 1);
  list[index] = toy;
}

ToyObject* ToysManager::GetToyInList(ToyType type, int index) {
  const ToyList& list = GetSpawnedToyList(type);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].Get();
}

int ToysManager::CountEggsForPlayer(int playerId) const {
  int count = 0;
  for (const Ref<ToyObject>& egg : eggs) {
    if (egg && egg->GetOwnerId() == playerId) ++count;
  }
  return count;
}

/// The seed is spread over the byte so that neighbouring seeds pick different props.
PropHuntObject* ToysManager::GetRandomPropTemplate(uint8_t randomSeed) const {
  if (commonPropObjects.empty()) return nullptr;
  // The mask keeps the product within 0 to 255: seed 1 gives 145 and seed 2 gives 34, so ten props
  // yield indices 5 and 4. Clients agree only if their prop lists have the same order and length.
  const int spread = (randomSeed * -111) & 0xFF;
  return commonPropObjects[spread % commonPropObjects.size()].Get();
}

}  // namespace Qel

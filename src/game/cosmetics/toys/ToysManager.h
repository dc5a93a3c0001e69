// The scene's register of the toys that emotes place in the world, reached as the game manager's
// `toysManager`, and the props that a disguise emote may turn a bear into.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"

namespace Qel {

class PropHuntObject;
class ToyObject;

class ToysManager : public QelBehaviour {
 public:
  enum class ToyType { None, Egg, SoccerBall, SoccerGoal, ColorFlag, RacingFlag };
  using ToyList = std::vector<Ref<ToyObject>>;

  static void Describe(Type<ToysManager>& type);

  /// Balls and goals are tables by the owner's slot, with gaps; the others are lists, the toy that
  /// was placed longest ago first. Any other type gets an empty list of its own, which is lost.
  ToyList& GetSpawnedToyList(ToyType type);
  /// Grows the list as far as `index`. No toy, or a destroyed one, empties the entry.
  void SetToyInList(ToyType type, int index, ToyObject* toy);
  /// Null past the end.
  ToyObject* GetToyInList(ToyType type, int index);
  int CountEggsForPlayer(int playerId) const;
  /// The same seed gives the same prop on every client. Null when there is none.
  PropHuntObject* GetRandomPropTemplate(uint8_t randomSeed) const;

  std::vector<Ref<PropHuntObject>> commonPropObjects;
  ToyList soccerBalls, soccerGoals, colorFlags, raceFlags, eggs;

 private:
  ToyList _discarded;
};

}  // namespace Qel

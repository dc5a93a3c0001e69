// The arcade's endless tower: parts of fifteen steps, each of one kind (plain platforms, a climb
// before a wall, blocks of water, tilted ice or blinking blocks), laid one ahead of the bear and
// richer in coins the higher it goes. It draws on the shared chance without a seed of its own, and
// nothing of it is sent to anyone: the arcade is played alone.
#pragma once

#include <array>

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class InfiniteParkour : public QelBehaviour {
 public:
  enum class ParkourType { Normal, Vertical, Water, Ice, Rythm };

  static constexpr int STEPS_PER_PART = 15;
  /// Coins on each step, by how many parts lie below: a third, a half, one, then two.
  static constexpr std::array<float, 4> coinAmounts{0.333f, 0.5f, 1, 2};

  static void Describe(Type<InfiniteParkour>& type);
  void OnStart() override;

  void ResetGame();
  void GenerateNextPart();
  void CreatePlatform(Vec3 position);

  ParkourType GetCurrentType() const { return currentType; }
  int GetDifficulty() const { return difficulty; }
  Vec3 GetCursor() const { return pos; }

 private:
  // A part's steps, by kind; `i` counts the steps of the part from 0.
  void NormalStep(int i, int d, int D);
  void VerticalStep(int i, int d);
  void WaterStep(int i, int d, int D);
  void IceStep(int d, int D);
  void RythmStep(int i, int d, int D);
  /// The piece beside a plain or blinking step: to the left on even steps, to the right on odd.
  Vec3 SidePlace(int i, int D);
  void CreateCoins(int i, float amount, int every);
  Object& CreatePiece(const Object& piece, Vec3 position, Quat rotation = NO_ROTATION);

  Ref<Object> platform, waterBlock, verticalWall, iceBlock, rythmA, rythmB;
  ParkourType currentType = ParkourType::Normal;
  Ref<Object> coinsHolder;
  Ref<Object> jumpPadsHolder;
  Vec3 pos = VEC_ZERO;
  int difficulty = 0;

  // The span of the climb being built, for the wall behind it.
  float _maxX = 0, _minX = 0, _startY = 0;
};

/// A one-shot volume, on the pad at the end of a part, that has the tower build the next one.
class ParkourTrigger : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<ParkourTrigger>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  bool _used = false;
};

}  // namespace Qel

// The arrow over the local player. It points to the bear gate once that can be opened, and else to
// the cage of the key that was picked up last.
#pragma once

#include <optional>

#include "game/core/SingletonBehavior.h"

namespace Qel {

class KeyHelper : public SingletonBehavior<KeyHelper> {
 public:
  static void Describe(Type<KeyHelper>& type);
  void OnLateFrame() override;

  void SetTargetCage(int keyID);
  void RemoveCage() { _hasKey = false; }
  void ToggleHelp(bool activate) { _isHelperActive = activate; }

 private:
  static constexpr Vec3 HELPER_POSITION_OFFSET{0, 2.1f, 0};
  static constexpr Vec3 TARGET_CAGE_OFFSET{0, 2.8f, 0};
  static constexpr Vec3 OUT_OF_SIGHT{0, -100, 0};

  std::optional<Vec3> Target() const;

  bool _isHelperActive = true;
  bool _hasKey = false;
  Vec3 _targetCagePosition;
};

}  // namespace Qel

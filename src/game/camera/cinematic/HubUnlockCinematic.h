// The hub's fly-by over each area that enough rescued bears have opened, once to a save slot. Its
// object has a child for each area, and each of those two children: where the camera starts and
// where it ends.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class HubUnlockCinematic : public QelBehaviour {
 public:
  void OnStart() override;

  static int GetUnlockCount();
  /// Shows the areas that are due, one after the other.
  void CheckUnlockCinematic();
  void ShowCinematic(int index);

 private:
  static void ShowBanner(std::string_view areaName);
  static void Fly(const Object& start, const Object& end);
  void EndFlight();

  int recursionLevel = 0;  // checks made during this visit
};

}  // namespace Qel

// Floats over a character of the hub whom the player has yet to meet.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"

namespace Qel {

class QuestMarker : public QelBehaviour {
 public:
  using MarkerType = Qel::MarkerType;

  static void Describe(Type<QuestMarker>& type);
  void OnStart() override;
  void DisableMarker() { GetObject().SetActive(false); }

 private:
  MarkerType type = MarkerType::Zuzavired;
};

}  // namespace Qel

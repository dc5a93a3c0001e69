// Takes a control away while the scene it leads to is not part of the game, rather than leaving a
// button that does nothing.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class ShownWhenSceneBuilt : public QelBehaviour {
 public:
  static void Describe(Type<ShownWhenSceneBuilt>& type);
  void OnCreate() override;

 private:
  std::string scene;
};

}  // namespace Qel

// What sets up the things that last for the whole run.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

/// Lifts its objects out of the scene "shared", along with its own children, and unloads the rest.
class SharedSceneManager : public QelBehaviour {
 public:
  static void Describe(Type<SharedSceneManager>& type);
  void OnCreate() override;
  void OnStart() override;

 private:
  std::vector<Ref<Object>> sharedObjects;
};

/// Readies the tables, the save file and the language before anything asks for them.
class DataInitializer : public Component {
 public:
  void OnEnable() override;
};

}  // namespace Qel

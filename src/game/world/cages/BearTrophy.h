// The golden statue of a rescued bear, in its own clothes.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class BearCosmetics;
class Text;
struct Material;

class BearTrophy : public QelBehaviour {
 public:
  static void Describe(Type<BearTrophy>& type);
  void Setup(int bearId);

 private:
  void Gild(const Object& itemModel);

  Ref<BearCosmetics> adultBear;
  Ref<BearCosmetics> babyBear;
  std::shared_ptr<Material> goldMaterial;
  Ref<Text> nameDisplay;
  Ref<BearCosmetics> _targetBear;
};

}  // namespace Qel

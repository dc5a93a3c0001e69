// A board with a sticker for each rescued bear of one level: its best medal, or else its face.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class SpriteRenderer;
class Texture;
enum class BearMedal;

class BoardStickers : public QelBehaviour {
 public:
  static void Describe(Type<BoardStickers>& type);
  void OnStart() override;

 private:
  const std::shared_ptr<Texture>& SpriteOf(BearMedal medal) const;

  int levelID = 0;                            // from 0
  std::vector<Ref<SpriteRenderer>> stickers;  // the last serves any bears that are left over
  std::shared_ptr<Texture> bearFaceSprite;
  std::shared_ptr<Texture> bronzeMedalSprite;
  std::shared_ptr<Texture> silverMedalSprite;
  std::shared_ptr<Texture> goldMedalSprite;
  std::shared_ptr<Texture> diamondMedalSprite;
};

}  // namespace Qel

// The name above another player's bear, marked with that player's colour.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Image;
class Text;

class PlayerNametag : public QelBehaviour {
 public:
  static void Describe(Type<PlayerNametag>& type);

  void SetPlayerName(const std::string& name, int slot);
  void ShowNametag(bool show) { GetObject().SetActive(show); }

 private:
  Ref<Text> playerNameOverlayDisplay;
  Ref<Text> playerNameWorldDisplay;
  Ref<Image> colorHighlightImage;
};

}  // namespace Qel

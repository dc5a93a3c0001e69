// A hidden picture that fades in as the camera nears it. Each player finds it for their own save,
// and can find it again, dimmer, on a later visit.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;

class Sticker : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<Sticker>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  static constexpr float ANIM_DURATION = 4;  // seconds

  Routine Celebrate();
  void StartCloseUp();

  int stickerID = 0;
  float maxVisibility = 1;
  Ref<Renderer> _picture;  // of its first child
  bool isCollected = false;
};

}  // namespace Qel

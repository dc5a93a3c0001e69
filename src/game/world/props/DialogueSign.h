// A sign that is read with the attack button. Its first child is where the camera stands meanwhile.
#pragma once

#include "engine/physics/Contacts.h"
#include "engine/world/SceneEvent.h"
#include "game/camera/cinematic/Cinematic.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class InteractionHelper;

class DialogueSign : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<DialogueSign>& type);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;

 private:
  void SetPlayerIn(bool isIn);
  bool CanBeRead() const;
  void StartDialogue();

  std::string text = "[Default Text]";  // both are text keys
  std::string characterName = "sign";
  VoiceStyle voice = VoiceStyle::Sign;
  Ref<InteractionHelper> actionHelper;
  SceneEvent<> onInteractionStart;
  SceneEvent<> onInteractionEnd;
  bool playerIn = false;
};

}  // namespace Qel

// A flock on the ground, one bird to a child. They hop about until something startles them, then
// fly off for good. A bird faces along its own +x.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct Material;

class BirdsAI : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<BirdsAI>& type);
  void OnStart() override;
  void OnFrame() override { flying ? Fly() : HopAbout(); }
  void OnTriggerEnter(Collider& other) override;

 private:
  struct Bird {
    Ref<Object> object;
    float nextJump = 0;  // on the flock's own clock
    float flightSpeed = 0;
  };

  void HopAbout();
  Routine Hop(Ref<Object> bird);
  void TakeOff();
  void Fly();
  void Post(const AudioEvent& sound);

  std::vector<std::shared_ptr<Material>> birdMaterials;
  AudioEvent tweetSoundEventStart;
  AudioEvent tweetSoundEventStop;
  AudioEvent flyingSoundEvent;
  bool canEmitSound = true;
  bool ignoreCameraDistance = false;

  std::vector<Bird> _birds;
  bool flying = false;
  float _activeTime = 0;
};

}  // namespace Qel

// Small parts of a mission's layout.
#pragma once

#include "game/camera/cinematic/Cinematic.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

/// On a mission's root: its introduction, which a retry does not repeat.
class MissionCinematic : public QelBehaviour {
 public:
  static void Describe(Type<MissionCinematic>& type);
  void PlayCinematic();

  static inline bool playCinematic = true;

 private:
  CinematicQueue cinematics;
};

/// Marks an object of a level that is only there during missions.
class MissionObject : public Component {
 public:
  void OnStart() override;
};

}  // namespace Qel

// The DJ's corner of the hub.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class DjAreaManager : public QelBehaviour {
 public:
  struct RavoBearData {
    AudioEvent musicLoopStart, musicLoopStop;
  };

  const RavoBearData& GetSelectedBearData() const { return _selected; }

  /// With the events that start and stop the loop.
  Event<const AudioEvent&, const AudioEvent&> OnMusicStart;
  bool hasChosenBear = false;

 private:
  RavoBearData _selected;
};

}  // namespace Qel

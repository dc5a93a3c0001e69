// Tells the opening story.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/Component.h"

namespace Qel {

class IntroManager : public Component {
 public:
  enum class IntroSequence { InitialPeace, PurpleHoney, BearsIncarceration, BearHero, End };

  Event<IntroSequence> OnDisplayIntroScene;
};

}  // namespace Qel

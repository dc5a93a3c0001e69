/*
 * Enters the component types of the interface widgets in the type registry through a single call.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/core/ui/CharacterInputUI.h"
#include "game/core/ui/ControlHelpers.h"
#include "game/core/ui/Fitters.h"
#include "game/core/ui/ImageEffects.h"
#include "game/core/ui/NumpadInput.h"
#include "game/core/ui/ScrollHelpers.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"

namespace Qel {

// Each class needs its header included above and a line here, or this call leaves it unregistered.
// The entries are in alphabetical order, which makes a missing one easy to spot.
void RegisterWidgetTypes(TypeRegistry& types) {
  types.Add<ActionOnSelect>();
  types.Add<AutoGridLayoutSize>();
  types.Add<AutoGridLayoutSpacing>();
  types.Add<AutoScrollRect>();
  types.Add<BlurUI>();
  types.Add<ButtonFX>();
  types.Add<CharacterInputUI>();
  types.Add<ForceVideoLoop>();
  types.Add<HideScrollContent>();
  types.Add<NumpadInput>();
  types.Add<RawImageScrollUV>();
  types.Add<SlideAreaEventDetector>();
  types.Add<SliderMoveHelper>();
  types.Add<ToggleSwitchUI>();
  types.Add<UINavManager>();
  types.Add<UIScaleFitter>();
  types.Add<UIWindow>();
  types.Add<VertexColorImage>();
}

}  // namespace Qel

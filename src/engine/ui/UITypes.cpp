/*
 * Adds the interface's component types to the registry that the caller passes in, one call for
 * each type.
 */
#include "engine/ui/UITypes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ControlMapper.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/VideoPlayer.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {

// A new component needs its line here and a header that defines it. The list is kept in
// alphabetical order.
void RegisterUITypes(TypeRegistry& types) {
  types.Add<AspectFitter>();
  types.Add<Button>();
  types.Add<Canvas>();
  types.Add<CanvasGroup>();
  types.Add<ClipRect>();
  types.Add<ControlMapper>();
  types.Add<ControlMapperRow>();
  types.Add<GridLayout>();
  types.Add<Image>();
  types.Add<ModelPicture>();
  types.Add<ScrollView>();
  types.Add<Selectable>();
  types.Add<Slider>();
  types.Add<StackLayout>();
  types.Add<Text>();
  types.Add<Toggle>();
  // Its header is not included by name above; it comes in through those of the other components.
  types.Add<UIRect>();
  types.Add<VideoPlayer>();
}

}  // namespace Qel

#include "engine/ui/UIElement.h"

namespace Qel {
namespace {

/// One layout may call for another around it, so this is the depth to which they can nest.
constexpr int MAX_LAYOUT_ROUNDS = 32;

std::vector<Ref<UIElement>> awaitingLayout;

}  // namespace

UIRect& UIElement::GetRect() const {
  if (!_rect) _rect = UIRect::Of(GetObject());
  return *_rect;
}

void UIElement::RequestLayout() {
  if (IsActiveAndEnabled() && !std::exchange(_awaitsLayout, true)) awaitingLayout.push_back(this);
}

void UIElement::FlushLayouts() {
  for (int round = 0; round < MAX_LAYOUT_ROUNDS && !awaitingLayout.empty(); ++round) {
    for (UIElement* element : std::exchange(awaitingLayout, {})) {
      if (!element) continue;
      if (element->IsActiveAndEnabled()) Guarded(*element, [&] { element->LayOut(); });
      // Only now, so that it does not answer the changes that it makes itself.
      element->_awaitsLayout = false;
    }
  }
}

}  // namespace Qel

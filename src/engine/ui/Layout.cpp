/*
 * Arranges rectangles as stacks, grids or a fixed shape within a parent. A group's LayOut gathers
 * its items, works out the block they cover, has PlaceBlock size the group and position that
 * block, then hands a cell to PlaceItem for each item. Setters and change events merely request a
 * layout, and the queue in UIElement runs it later.
 */
#include "engine/ui/Layout.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"

namespace Qel {

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding)
      .Field("align", &LayoutGroup::align)
      .Field("fit", &LayoutGroup::fit);
}

// Items are placed by the sizes they have now. The flush runs the whole queue, not just this
// group, and an item resized in it can queue this group again through OnChildResized.
void LayoutGroup::Rebuild() {
  LayOut();
  FlushLayouts();
}

std::vector<UIRect*> LayoutGroup::Items() const {
  std::vector<UIRect*> items;
  for (const Object* child : GetObject().Children()) {
    UIRect* rect = child->Get<UIRect>();
    if (rect && child->IsActiveSelf()) items.push_back(rect);
  }
  return items;
}

// The area is read after SetSize, so a fitted axis has no slack left. Otherwise align shares it
// out: a block of 100 in an area of 280 at 0.5 starts 90 in.
Rect LayoutGroup::PlaceBlock(Vec2 block, bool fitsWidth, bool fitsHeight) {
  const Vec2 needed = block + padding.Total(), present = GetRect().Size();
  GetRect().SetSize({fitsWidth ? needed.x : present.x, fitsHeight ? needed.y : present.y});
  const Rect area = padding.Shrink(GetRect().LocalRect());
  return {area.min + (area.size - block) * align.fraction, block};
}

void LayoutGroup::PlaceItem(UIRect& item, const Rect& cell) {
  // Size comes first, as the offset below reads the item's rectangle at its new size.
  item.SetSize(cell.size);
  Object& object = item.GetObject();
  object.SetLocalPosition({cell.min - item.LocalRect().min, object.LocalPosition().z});
}

void StackLayout::Describe(Type<StackLayout>& type) {
  type.Extends<LayoutGroup>()
      .Field("direction", &StackLayout::direction)
      .Field("spacing", &StackLayout::spacing)
      .Field("expand", &StackLayout::expand);
}

void StackLayout::LayOut() {
  const bool isRow = direction == StackDirection::Right;
  const int along = isRow ? 0 : 1, across = 1 - along;
  const std::vector<UIRect*> items = Items();

  Vec2 block = GetRect().Size() - padding.Total();
  // Gaps lie between items, so three of 50 with spacing 12 take 174, and an empty stack takes 0.
  block[along] = spacing * static_cast<float>(std::max(Count(items) - 1, 0));
  std::vector<Vec2> sizes;
  for (UIRect* item : items) {
    sizes.push_back(item->Size());
    if (expand) sizes.back()[across] = block[across];
    block[along] += sizes.back()[along];
  }

  const Rect area = PlaceBlock(block, fit && isRow, fit && !isRow);
  float used = 0;
  for (int i = 0; i < Count(items); ++i) {
    Rect cell{area.min + (area.size - sizes[i]) * align.fraction, sizes[i]};
    // Replaces the aligned place along the stack: a row runs from the left, a column down from the
    // top.
    cell.min[along] = isRow ? area.min.x + used : area.Max().y - used - cell.size.y;
    PlaceItem(*items[i], cell);
    used += cell.size[along] + spacing;
  }
}

void GridLayout::Describe(Type<GridLayout>& type) {
  type.Extends<LayoutGroup>()
      .Field("cell", &GridLayout::cell)
      .Field("spacing", &GridLayout::spacing)
      .Field("columns", &GridLayout::columns);
}

void GridLayout::SetCellSize(Vec2 size) {
  cell = size;
  RequestLayout();
}

void GridLayout::SetSpacing(Vec2 gap) {
  spacing = gap;
  RequestLayout();
}

void GridLayout::LayOut() {
  const std::vector<UIRect*> items = Items();
  const Vec2 pitch = cell + spacing;
  // The last column needs no gap after it, so one spacing is added back: 324 units with cells of
  // 100 and gaps of 12 give 336 / 112 = 3 columns. The 0.001 keeps rounding from losing one.
  const float room = GetRect().Size().x - padding.Total().x + spacing.x;
  const int across = Clamp(columns > 0 ? columns : FloorToInt(room / pitch.x + 0.001f), 1,
                           std::max(Count(items), 1));
  const int rows = (Count(items) + across - 1) / across;

  // Without items rows is 0 and the height would be minus one spacing, hence the floor at 0.
  const Rect area = PlaceBlock(glm::max(Vec2(across, rows) * pitch - spacing, 0.0f), false, fit);
  const Vec2 first(area.min.x, area.Max().y - cell.y);
  for (int i = 0; i < Count(items); ++i) {
    PlaceItem(*items[i], {first + Vec2(i % across, -(i / across)) * pitch, cell});
  }
}

void AspectFitter::Describe(Type<AspectFitter>& type) {
  type.Field("ratio", &AspectFitter::ratio).Field("cover", &AspectFitter::cover);
}

void AspectFitter::SetRatio(float widthOverHeight) {
  ratio = widthOverHeight;
  RequestLayout();
}

void AspectFitter::LayOut() {
  UIRect* parent = GetRect().ParentRect();
  if (!parent || ratio <= 0) return;
  const Vec2 room = parent->Size();
  // With ratio 2 in a parent of 300 by 100, fitting gives 200 by 100 and covering 300 by 150.
  const float height = cover ? std::max(room.y, room.x / ratio) : std::min(room.y, room.x / ratio);
  // Stretched, it hears of every change in its parent's size.
  GetRect().SetAnchors({0, 0}, {1, 1});
  GetRect().SetSize({height * ratio, height});
}

}  // namespace Qel

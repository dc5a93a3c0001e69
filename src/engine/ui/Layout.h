// Components that arrange rectangles. They work only when something has changed.
#pragma once

#include "engine/ui/UIElement.h"

namespace Qel {

/// Base of those that place the active children that have a rectangle.
class LayoutGroup : public UIElement {
 public:
  static void Describe(Type<LayoutGroup>& type);

  /// Arranges them now, after the texts and layouts inside, instead of before the next drawing.
  void Rebuild();

  void OnEnable() override { RequestLayout(); }
  void OnChildrenChanged() override { RequestLayout(); }
  void OnResized() override { RequestLayout(); }
  void OnChildResized() override { RequestLayout(); }

 protected:
  std::vector<UIRect*> Items() const;
  /// Where a block of this size goes, after growing or shrinking to it along the axes that fit.
  Rect PlaceBlock(Vec2 block, bool fitsWidth, bool fitsHeight);
  void PlaceItem(UIRect& item, const Rect& cell);

  Insets padding;
  RectPoint align;
  bool fit = false;  // takes the length of what it holds
};

enum class StackDirection { Down, Right };

/// A column or a row.
class StackLayout : public LayoutGroup {
 public:
  static void Describe(Type<StackLayout>& type);

 private:
  void LayOut() override;

  StackDirection direction = StackDirection::Down;
  float spacing = 12;
  bool expand = false;  // items are as broad as the stack
};

/// Equal cells, in rows from the top.
class GridLayout : public LayoutGroup {
 public:
  static void Describe(Type<GridLayout>& type);

  Vec2 CellSize() const { return cell; }
  void SetCellSize(Vec2 size);
  Vec2 Spacing() const { return spacing; }
  void SetSpacing(Vec2 gap);
  /// 0 for as many as there is room for.
  int FixedColumns() const { return columns; }

 private:
  void LayOut() override;

  Vec2 cell{100, 100};
  Vec2 spacing{12, 12};
  int columns = 0;
};

/// Makes its rectangle the largest of a shape that fits in its parent, or the smallest to cover it.
class AspectFitter : public UIElement {
 public:
  static void Describe(Type<AspectFitter>& type);

  void SetRatio(float widthOverHeight);
  void OnEnable() override { RequestLayout(); }
  void OnResized() override { RequestLayout(); }

 private:
  void LayOut() override;

  float ratio = 1;
  bool cover = false;
};

}  // namespace Qel

// The bears of a level with their best times. A bubble beside the selected row lists its medals.
#pragma once

#include "engine/base/Color.h"
#include "engine/ui/UIListeners.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BearTableRowUI;
class Button;
class Image;
class MedalsUI;
class Text;
class UIRect;
struct NPCBearData;

class BearTableUI : public QelBehaviour {
 public:
  static void Describe(Type<BearTableUI>& type);
  void OnEnable() override;
  void OnFrame() override;

  /// It shows from the next time that the table is enabled. The hive's index is its bear's id.
  void SetTableData(int levelIndex, int bearCount);
  void OnRowSelected(int bearIndexInLevel, const Object& anchor);
  void ShowLeaderboard();

  bool IsHive() const;
  const NPCBearData& BearOfRow(int bearIndexInLevel) const;

  Ref<MedalsUI> medalsUI;
  Color evenRowColor;
  Color oddRowColor;

 private:
  Ref<UIRect> tableTransform;
  Ref<Object> medalsBubble;
  bool isMoleInfo = false;

  int _bearCount = 8;
  int _levelIndex = 0;
  int _lastSelectedBearId = 0;
};

/// A row, somewhere below its table.
class BearTableRowUI : public Component, public ISelectionListener {
 public:
  static void Describe(Type<BearTableRowUI>& type);
  void UpdateRow(BearTableUI& table);
  void OnSelect() override;

 private:
  int bearIndexInLevel = 0;
  Ref<Text> bearName;
  Ref<Text> bestTime;
  Ref<Image> medalIcon;
  Ref<Object> bubbleAnchor;

  Ref<BearTableUI> _table;
};

}  // namespace Qel

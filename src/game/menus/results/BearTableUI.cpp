/*
 * Fills a table of bears and shows a medal bubble for the selected row. SetTableData only stores
 * the level and the count, so it has to come before the table is enabled; OnEnable then sizes the
 * table and passes it to each row. A row asks the table which bear it stands for, keeps a
 * reference to the table, and reports back through OnRowSelected when it is selected. That call
 * also records the bear whose leaderboard ShowLeaderboard opens.
 */
#include "game/menus/results/BearTableUI.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/results/MedalsUI.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

void BearTableUI::Describe(Type<BearTableUI>& type) {
  type.Field("tableTransform", &BearTableUI::tableTransform, Required)
      .Field("medalsBubble", &BearTableUI::medalsBubble, Required)
      .Field("medalsUI", &BearTableUI::medalsUI, Required)
      .Field("isMoleInfo", &BearTableUI::isMoleInfo)
      .Field("evenRowColor", &BearTableUI::evenRowColor)
      .Field("oddRowColor", &BearTableUI::oddRowColor)
      .Operation("ShowLeaderboard", &BearTableUI::ShowLeaderboard);
}

void BearTableUI::SetTableData(int levelIndex, int bearCount) {
  _levelIndex = levelIndex;
  _bearCount = bearCount;
}

void BearTableUI::OnEnable() {
  constexpr float ROW_HEIGHT = 35;  // the heading's too
  medalsBubble->SetActive(false);
  // One row more than the bears, for the heading: 8 bears give 9 * 35 = 315.
  tableTransform->SetSize(
      {tableTransform->Size().x, ROW_HEIGHT * static_cast<float>(_bearCount + 1)});
  // A negative index names no level, so the rows keep what they last showed.
  if (_levelIndex < 0) return;
  for (BearTableRowUI* row : GetObject().GetAllInChildren<BearTableRowUI>()) row->UpdateRow(*this);
}

void BearTableUI::OnFrame() {
  const Object* selected = EventSystem::Selected();
  // Having nothing selected leaves the bubble open; only a selection outside the table closes it.
  if (selected && !selected->IsWithin(GetObject())) medalsBubble->SetActive(false);
}

bool BearTableUI::IsHive() const { return BearsData::IsHiveBearId(_levelIndex); }

// The hive is tested first, since its index is a bear id and not a level to multiply. In the hive
// and in a mole table the row number is ignored, so each row gets the same bear. Elsewhere ids run
// on from level to level: row 3 of level 2 is 2 * BEAR_PER_LEVEL + 3.
const NPCBearData& BearTableUI::BearOfRow(int bearIndexInLevel) const {
  if (IsHive()) return BearsData::GetBearData(BearsData::HIVE_BEAR_ID);
  if (isMoleInfo) return BearsData::GetMoleBearData(_levelIndex);
  return BearsData::GetBearData(_levelIndex * SaveManager::BEAR_PER_LEVEL + bearIndexInLevel);
}

void BearTableUI::OnRowSelected(int bearIndexInLevel, const Object& anchor) {
  const NPCBearData& bear = BearOfRow(bearIndexInLevel);
  _lastSelectedBearId = bear.bearId;
  medalsBubble->SetActive(true);
  medalsBubble->SetPosition(anchor.Position());
  medalsUI->SetData(bear);
}

void BearTableUI::ShowLeaderboard() {
  if (GamesServiceManager::instance)
    GamesServiceManager::instance->ShowLeaderboard(_lastSelectedBearId);
}

void BearTableRowUI::Describe(Type<BearTableRowUI>& type) {
  type.Field("bearIndexInLevel", &BearTableRowUI::bearIndexInLevel)
      .Field("bearName", &BearTableRowUI::bearName, Required)
      .Field("bestTime", &BearTableRowUI::bestTime, Required)
      .Field("medalIcon", &BearTableRowUI::medalIcon, Required)
      .Field("bubbleAnchor", &BearTableRowUI::bubbleAnchor, Required);
}

void BearTableRowUI::UpdateRow(BearTableUI& table) {
  _table = table;
  const bool isUsed = !table.IsHive() || bearIndexInLevel == 0;
  // An unused row is scaled to nothing and cannot be pressed, but its object stays active and is
  // still filled in below.
  GetObject().SetLocalScale(isUsed ? VEC_ONE : VEC_ZERO);
  Require<Button>().SetInteractable(isUsed);

  const NPCBearData& bear = table.BearOfRow(bearIndexInLevel);
  const float best = bear.GetBestTime();
  bearName->SetText(bear.IsSaved() || bear.IsHiveBear() ? bear.GetName() : "???");
  bestTime->SetText(bear.IsSaved() && best > 0 ? TimerManager::SecondToTime(best) : "--:--.--");
  table.medalsUI->ShowMedal(*medalIcon, bear.GetMedalForBest());
  Require<Image>().SetColor(bearIndexInLevel % 2 == 1 ? table.oddRowColor : table.evenRowColor);
}

void BearTableRowUI::OnSelect() {
  // Until the first UpdateRow there is no table to tell, and a selection does nothing.
  if (_table) _table->OnRowSelected(bearIndexInLevel, *bubbleAnchor);
}

}  // namespace Qel

/*
 * Offers the mission of the day for as long as the save has mission lives. OnOpenUI reads the
 * lives and whether today's mission is finished, and shows either the start button or the ad
 * button with the token balance. The play button checks the lives again and passes today's mission
 * id to MissionManager. MissionPreviewCard shows one day's mission and borrows its picture from
 * the hub's shop window.
 */
#include "game/menus/windows/RuzazivivShopUI.h"

#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/content/Settings.h"
#include "engine/platform/Desktop.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/helpers/NumberText.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionManager.h"

namespace Qel {

void RuzazivivShopUI::Describe(Type<RuzazivivShopUI>& type) {
  using Self = RuzazivivShopUI;
  type.Extends<UIWindow>()
      .Field("startButtonText", &Self::startButtonText, Required)
      .Field("practiceInfoDisplay", &Self::practiceInfoDisplay, Required)
      .Field("lifeDisplay", &Self::lifeDisplay, Required)
      .Field("startButton", &Self::startButton, Required)
      .Field("headsetAdButton", &Self::headsetAdButton, Required)
      .Field("tokenBalance", &Self::tokenBalance, Required)
      .Field("missionPreviewImages", &Self::missionPreviewImages, Required)
      .Operation("OnPlayButtonPressed", &Self::OnPlayButtonPressed)
      .Operation("ShowTrailer", &Self::ShowTrailer);
}

// Works everything out anew from the save, so it can be called again whenever the lives change.
void RuzazivivShopUI::OnOpenUI() {
  if (DateTimeManager::instance) DateTimeManager::instance->UpdateMissionTimeUI();
  const int lives = gameSaveData().GetMissionLifeCount();
  const bool isPractice = MissionManager::HasFinishedTodayMission();
  lifeDisplay->SetText(ToDisplay(lives));
  startButton->GetObject().SetActive(lives > 0);
  // The exact opposite of the start button's condition, so one of the two is always there to be
  // selected.
  headsetAdButton->GetObject().SetActive(lives <= 0);
  tokenBalance->SetActive(lives <= 0);
  // A finished mission can be played again as practice, but that needs a life too.
  practiceInfoDisplay->SetActive(lives > 0 && isPractice);
  LanguageManager::SetTextLocalized(*startButtonText,
                                    isPractice ? "ruzaziviv_practice" : "ruzaziviv_start");

  // The button that held the selection may just have been hidden.
  defaultButton = lives > 0 ? startButton : headsetAdButton;
  // Moves the selection to the new default button. A window that isn't active must not take the
  // focus.
  if (IsActiveAndEnabled()) OnWindowFocused(selectionDelay);
}

void RuzazivivShopUI::OnPlayButtonPressed() {
  // The count may have changed since the window was filled, so it is read again.
  if (gameSaveData().GetMissionLifeCount() > 0) StartMission(MissionManager::GetTodayMissionID());
}

void RuzazivivShopUI::StartMission(int id) { MissionManager::StartMission(id); }

std::shared_ptr<Texture> RuzazivivShopUI::GetMissionPreviewSprite(int id) const {
  // Ids past the end share the last picture: with 5 pictures, id 7 gives index 4. The list must
  // hold at least one, or at() throws.
  return missionPreviewImages.at(Clamp(id, 0, Count(missionPreviewImages) - 1));
}

void RuzazivivShopUI::ShowTrailer() { Desktop::OpenLink(Settings::Text("links.missionTrailer")); }

void MissionPreviewCard::Describe(Type<MissionPreviewCard>& type) {
  type.Field("daysOffset", &MissionPreviewCard::daysOffset)
      .Field("nameDisplay", &MissionPreviewCard::nameDisplay, Required)
      .Field("previewImage", &MissionPreviewCard::previewImage, Required);
}

void MissionPreviewCard::OnEnable() {
  // Name and picture both go by this one id, so they can't show different missions.
  const int id = MissionManager::GetTodayMissionID(daysOffset);
  nameDisplay->SetText(MissionManager::GetMissionData(id).GetDisplayName());
  // Outside the hub there is no shop to ask, and the picture stays as it was.
  if (const HubManager* hub = HubManager::instance)
    previewImage->SetTexture(hub->ruzazivivShopUI->GetMissionPreviewSprite(id));
}

}  // namespace Qel

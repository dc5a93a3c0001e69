/*
 * Shows the displayed coin count and makes the digits that changed hop by moving their character
 * corners. UpdateCoinDisplay writes the text at once and then starts a routine for the hop, whose
 * handle is kept so that a newer count or a hidden object can stop it. ShowVrHeadset borrows the
 * same text for the mission life count.
 */
#include "game/menus/hud/MainCoinDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/helpers/NumberText.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/menus/hud/CurrencyDisplay.h"

namespace Qel {

void MainCoinDisplay::Describe(Type<MainCoinDisplay>& type) {
  type.Field("textComponent", &MainCoinDisplay::textComponent, Required)
      .Field("coinAnimator", &MainCoinDisplay::coinAnimator, Required)
      .Field("animatedCoin", &MainCoinDisplay::animatedCoin, Required)
      .Field("vrHeadsetIcon", &MainCoinDisplay::vrHeadsetIcon, Required)
      .Field("animationDuration", &MainCoinDisplay::animationDuration)
      .Field("coinNumberCurve", &MainCoinDisplay::coinNumberCurve);
}

void MainCoinDisplay::UpdateCoinDisplay() {
  const CoinsManager* coins = CoinsManager::instance;
  if (!coins) return;
  const int count = coins->GetDisplayedCount();
  textComponent->SetText(ToDisplay(count));
  coinAnimator->SetTrigger("onCollected");
  MarkCounterFull(*textComponent, coins->HasReachedMaxCoins());

  _hop.Stop();
  // The text above is already right, so a hidden counter merely goes without the hop.
  if (GetObject().IsActive()) _hop = StartRoutine(HopChangedDigits(count));
}

// A hop cut short by a hidden HUD would leave its digits in the air.
void MainCoinDisplay::OnDisable() {
  _hop.Stop();
  if (textComponent) textComponent->ForceLayout();
}

void MainCoinDisplay::ShowVrHeadset(bool show) {
  vrHeadsetIcon->SetActive(show);
  animatedCoin->SetActive(!show);
  if (show) textComponent->SetText(ToDisplay(gameSaveData().GetMissionLifeCount()));
}

Routine MainCoinDisplay::HopChangedDigits(int count) {
  constexpr float HOP_HEIGHT = 30;
  const std::string now = ToDisplay(count);
  // Compares with one coin fewer, not with the text shown before. The new number's digit count is
  // passed along so that both line up: 129 against 130 differs in the last two places, so those
  // two hop.
  const std::string before = ToDisplay(count - 1, Count(std::to_string(count)));

  for (float t = 0; t < 1;) {
    t = Clamp01(t + Time::Delta() / animationDuration);
    // Lays the characters out afresh on each frame, since the offsets below are added to the
    // corners and would otherwise pile up.
    textComponent->ForceLayout();
    const std::span<TextCharacter> characters = textComponent->Characters();
    // The text can be replaced while the routine waits, so the characters present also limit the
    // loop.
    for (size_t i = 0; i < std::min({now.size(), before.size(), characters.size()}); ++i) {
      if (now[i] == before[i]) continue;
      for (Vec3& corner : characters[i].corners)
        corner.y += coinNumberCurve.Evaluate(t) * HOP_HEIGHT;
    }
    co_await NextFrame();
  }
  textComponent->ForceLayout();
}

}  // namespace Qel

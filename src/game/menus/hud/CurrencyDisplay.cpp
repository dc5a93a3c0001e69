/*
 * Writes currency balances into text components and gilds those that have reached their cap. Each
 * enabled CurrencyDisplay enters itself in a shared static list, so that one call to
 * UpdateAllDisplays after a payment redraws them all and plays the spending effect. A redraw picks
 * the count and cap by currency and hands both to ShowBalance. CoinCountDisplay stays outside that
 * list and is written just once per enabling.
 */
#include "game/menus/hud/CurrencyDisplay.h"

#include "engine/base/Lists.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/helpers/NumberText.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void MarkCounterFull(Text& counter, bool isFull) {
  constexpr TextGradient GILT{Color{1, 0.95f, 0.5f}, Color{1, 0.6f, 0.15f}};
  // An empty gradient takes the gilding off again, which matters when a full balance is spent
  // from.
  counter.gradient = isFull ? std::optional(GILT) : std::nullopt;
}

void CurrencyDisplay::Describe(Type<CurrencyDisplay>& type) {
  type.Field("currency", &CurrencyDisplay::currency)
      .Field("spentMoneySoundEvent", &CurrencyDisplay::spentMoneySoundEvent)
      .Field("currencyIcon", &CurrencyDisplay::currencyIcon);
}

void CurrencyDisplay::UpdateAllDisplays() {
  for (CurrencyDisplay* display : Living(_activeDisplays)) display->UpdateDisplay(true);
}

// Anything that is neither of the two token currencies falls through to the coin name.
std::string CurrencyDisplay::GetCurrencyNameKey(QelCurrency currency) {
  if (currency == QelCurrency::Zuzavired) return "ctokens_name";
  return currency == QelCurrency::Ruzaziviv ? "ui_tokens" : "ui_coins";
}

std::string CurrencyDisplay::GetCurrencyName(QelCurrency currency) {
  return LanguageManager::GetText(GetCurrencyNameKey(currency));
}

void CurrencyDisplay::OnEnable() {
  _activeDisplays.emplace_back(this);
  // Appearing is not a payment, so the first drawing skips the bounce and the sound.
  UpdateDisplay(false);
}

void CurrencyDisplay::OnDisable() { RemoveFirst(_activeDisplays, Ref(this)); }

void CurrencyDisplay::UpdateDisplay(bool animateCurrency) {
  if (currency == QelCurrency::Coins) {
    ShowBalance(CoinsManager::GetTotalCoinCount(), SaveGame::MAX_COINS);
  } else if (currency == QelCurrency::Ruzaziviv) {
    ShowBalance(gameSaveData().GetRuzazivivTokenCount(), SaveGame::MAX_RUZAZIVIV_TOKENS);
  } else if (CoinsManager::CanCollectZuzaviredTokens()) {
    ShowBalance(gameSaveData().GetZuzaviredTokenCount(), SaveGame::MAX_ZUZAVIRED_TOKENS);
  } else {
    // Before these tokens can be collected the whole widget is hidden, not just the number, hence
    // the parent.
    GetObject().Parent()->SetActive(false);
  }
  if (animateCurrency) PlaySpending();
}

void CurrencyDisplay::ShowBalance(int count, int cap) {
  Text& text = Require<Text>();
  text.SetText(ToDisplay(count));
  MarkCounterFull(text, count >= cap);
}

void CurrencyDisplay::PlaySpending() {
  if (currencyIcon) {
    // Ending the running tween and starting from scale one keeps a second payment in mid-bounce
    // from starting at a half-grown size.
    Tweens::Kill(*currencyIcon);
    Tweens::Scale(*currencyIcon, 2, 0.15f).From(VEC_ONE).Yoyo(2).InRealTime();
  }
  if (spentMoneySoundEvent && audioManager) audioManager->Create2DSoundEvent(spentMoneySoundEvent);
}

void CoinCountDisplay::Describe(Type<CoinCountDisplay>& type) {
  type.Field("factor", &CoinCountDisplay::factor);
}

void CoinCountDisplay::OnEnable() {
  const CoinsManager* coins = CoinsManager::instance;
  // Without a CoinsManager instance the static total stands in for the displayed count.
  const int count = coins ? coins->GetDisplayedCount() : CoinsManager::GetTotalCoinCount();
  // The product is rounded to a whole number: a factor of 0.1 with 47 coins gives 4.7 and shows 5.
  Require<Text>().SetText(ToDisplay(RoundToInt(factor * static_cast<float>(count))));
}

}  // namespace Qel

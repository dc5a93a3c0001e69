/*
 * Puts one answer from CanPlayerBuy into both the button's state and the colour of its price, so
 * the two agree. The balance is read only when UpdateButton runs, so a change of price, currency
 * or balance shows after the next call or the next enabling.
 */
#include "game/cosmetics/studio/BuyButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/save/SaveGame.h"

namespace Qel {

void BuyButton::Describe(Type<BuyButton>& type) {
  type.Field("currency", &BuyButton::currency)
      .Field("price", &BuyButton::price)
      .Field("priceText", &BuyButton::priceText, Required)
      .Field("currencyIcon", &BuyButton::currencyIcon);
}

Button& BuyButton::GetButton() const { return GetObject().Require<Button>(); }

bool BuyButton::CanPlayerBuy() const {
  switch (currency) {
    case QelCurrency::Coins: return CoinsManager::instance && CoinsManager::CanBuy(price);
    // A balance equal to the price is enough: 50 tokens cover a price of 50, 49 do not.
    case QelCurrency::Ruzaziviv: return gameSaveData().GetRuzazivivTokenCount() >= price;
    default: return false;
  }
}

void BuyButton::UpdateButton() {
  const bool affordable = CanPlayerBuy();
  GetButton().SetInteractable(affordable);
  priceText->SetText(std::to_string(price));
  priceText->SetColor(affordable ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
}

void BuyButton::SetIcon(std::shared_ptr<Texture> icon) {
  if (currencyIcon) currencyIcon->SetTexture(std::move(icon));
}

}  // namespace Qel

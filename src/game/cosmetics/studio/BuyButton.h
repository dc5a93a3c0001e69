// A button with a price: it can be pressed only while the balance covers the price, which it shows
// in white, or else in red.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"
#include "game/menus/hud/CurrencyDisplay.h"

namespace Qel {

class Button;
class Image;
class Text;
class Texture;

class BuyButton : public QelBehaviour {
 public:
  using QelCurrency = Qel::QelCurrency;

  static void Describe(Type<BuyButton>& type);
  void OnEnable() override { UpdateButton(); }

  void UpdateButton();
  bool CanPlayerBuy() const;
  Button& GetButton() const;
  void SetIcon(std::shared_ptr<Texture> icon);

  QelCurrency currency = QelCurrency::Coins;
  int price = 0;

 private:
  Ref<Text> priceText;
  Ref<Image> currencyIcon;
};

}  // namespace Qel

// Texts that show what the player owns.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

enum class QelCurrency { Coins, Ruzaziviv, Zuzavired };

/// Gilds a counter that can go no higher.
void MarkCounterFull(Text& counter, bool isFull);

/// The saved balance of one currency. Its parent is the widget around it.
class CurrencyDisplay : public QelBehaviour {
 public:
  static void Describe(Type<CurrencyDisplay>& type);
  /// After a payment.
  static void UpdateAllDisplays();
  static std::string GetCurrencyNameKey(QelCurrency currency);
  static std::string GetCurrencyName(QelCurrency currency);

  void OnEnable() override;
  void OnDisable() override;
  void UpdateDisplay(bool animateCurrency);

 private:
  void ShowBalance(int count, int cap);
  void PlaySpending();

  static inline std::vector<Ref<CurrencyDisplay>> _activeDisplays;

  QelCurrency currency = QelCurrency::Coins;
  AudioEvent spentMoneySoundEvent;
  Ref<Object> currencyIcon;
};

/// The coins in hand, or a multiple of them, as of the moment it appears.
class CoinCountDisplay : public Component {
 public:
  static void Describe(Type<CoinCountDisplay>& type);
  void OnEnable() override;

 private:
  float factor = 1;
};

}  // namespace Qel

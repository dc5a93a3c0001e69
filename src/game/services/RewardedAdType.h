// What a reward button can grant.
#pragma once

namespace Qel {

enum class RewardedAdType {
  None,
  Revive,
  DoubleLife,
  CoinsBundle,
  CoinDetector,
  DoubleCoinsHub,
  DoubleCoinsArcade,
  MissionLife,
  DoubleCoinsRestart
};

}  // namespace Qel

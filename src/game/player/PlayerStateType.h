// What a bear is doing. The numbers travel in its snapshots.
#pragma once

namespace Qel {

enum class PlayerStateType {
  Inactive,
  Grounded,
  InAir,
  Attack,
  LongJump,
  Dive,
  Stomp,
  Knock,
  SwimSurface,
  SwimUnderwater,
  Climb,
  LedgeGrab,
  WallSlide,
  Vehicle,
  Fired,
  Damage,
  Dead,
  PropHunt,
  EmoteLoop,
  Hiding,
  Quicksand
};

inline constexpr int PLAYER_STATE_COUNT = static_cast<int>(PlayerStateType::Quicksand) + 1;

}  // namespace Qel

// The emotes. Their numbers are positions in the save and bytes on the wire: only append.
#pragma once

namespace Qel {

// clang-format off
enum class EmoteName {
  None, Wave, Laugh, Thumb, Key, Sad, ZavoriDrop, ZavoriShine, TV, Rock,
  Angry, Sick, HandPaper, HandScissors, HandRock, Love, Dumb, Skeleton, Whistle, ThumbBee,
  PenguinDance, ThumbNope, CrocoTaunt, HoneyBear, Flowers, RatBoss, BackRoom, Scared, Idea, Lol,
  Test, ThankYou, FollowMe, Yes, No, Super, Zombie, TimerPlay, TimerPause, TimerStop,
  Flag, FlagRace, Egg, EggCount, PropHunt, Goal, Cat, CatPurple, BackSoon, Wait,
  Oops, Hide, HideCounting, Thermometer, Goodbye, Help, Stop, Soccer, HideNSeek, HidingRequest,
  SeekingRequest, PropHuntRequest,
};
// clang-format on

/// Without None.
inline constexpr int EMOTE_COUNT = 61;
static_assert(static_cast<int>(EmoteName::PropHuntRequest) == EMOTE_COUNT);

}  // namespace Qel

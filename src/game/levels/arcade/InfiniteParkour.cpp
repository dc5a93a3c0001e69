/*
 * Builds an endless course in parts of STEPS_PER_PART steps. ResetGame lays the first two, and a
 * touched ParkourTrigger asks for one more. The step methods share pos, which each moves on to its
 * new piece, and difficulty, which counts steps and widens the random draws. Pieces become
 * children of this object, so a reset can clear them, while pads and coins are copies of the first
 * child of their own holders.
 */
#include "game/levels/arcade/InfiniteParkour.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/levels/arcade/ArcadeManager.h"

namespace Qel {
namespace {

using ParkourType = InfiniteParkour::ParkourType;

constexpr int PART_TYPES = 5;
constexpr float UNITS_PER_DRAW = 10;  // distances are drawn in tenths of a unit
constexpr Vec3 JUMP_PAD_OFFSET{0, 0.75f, 0};
constexpr Vec3 NEXT_PART_OFFSET{0, 10, 3};
constexpr float COIN_HEIGHT = 2, COIN_STACK_STEP = 1.5f;
// The limits start the wrong way round, so the first step of a climb replaces both. This holds
// while x stays between -1000 and 1000.
constexpr float NO_CLIMB_MAX = -1000, NO_CLIMB_MIN = 1000;
constexpr float WALL_MARGIN_X = 4, WALL_MARGIN_Y = 2;

// The top is left out: R(0, PART_TYPES) has to stay within 0 to 4, the values of the five part
// types.
int R(int min, int top) { return Random().Range(min, top); }

/// A move drawn as whole tenths of a unit.
Vec3 Tenths(int x, int y, int z) {
  // Whole numbers are drawn and divided by 10, so (51, 30, 100) becomes a move of (5.1, 3, 10).
  return Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) / UNITS_PER_DRAW;
}

}  // namespace

void InfiniteParkour::Describe(Type<InfiniteParkour>& type) {
  using Self = InfiniteParkour;
  type.Field("platform", &Self::platform, Required)
      .Field("waterBlock", &Self::waterBlock, Required)
      .Field("verticalWall", &Self::verticalWall, Required)
      .Field("iceBlock", &Self::iceBlock, Required)
      .Field("rythmA", &Self::rythmA, Required)
      .Field("rythmB", &Self::rythmB, Required)
      .Operation("ResetGame", &Self::ResetGame)
      .Operation("GenerateNextPart", &Self::GenerateNextPart);
}

void InfiniteParkour::OnStart() {
  coinsHolder = ArcadeManager::FindCoinsHolder();
  if (Object* pads = FindObject("Jump Pads")) jumpPadsHolder = pads;
  if (Object* blocks = FindObject("Arcade Blocks")) blocks->SetActive(false);
  ResetGame();
}

void InfiniteParkour::ResetGame() {
  for (Object* piece : GetObject().Children()) Destroy(*piece);
  if (jumpPadsHolder) {
    const std::vector<Object*> pads = jumpPadsHolder->Children();
    // Counting from 1 spares the first pad, which later pads are copied from.
    for (size_t i = 1; i < pads.size(); ++i) Destroy(*pads[i]);
  }
  // Old coins have to go before the parts are built, or the new ones would be swept away with
  // them.
  if (ArcadeManager::instance) ArcadeManager::instance->RemoveAllCoins();

  pos = GetObject().Position();
  // A difficulty of 0 tells GenerateNextPart to lay the starting platform and keep currentType, so
  // the type must be Normal by then.
  difficulty = 0;
  currentType = ParkourType::Normal;
  GenerateNextPart();
  GenerateNextPart();
}

void InfiniteParkour::GenerateNextPart() {
  if (difficulty != 0) {
    const ParkourType previous = currentType;
    while (currentType == previous) currentType = static_cast<ParkourType>(R(0, PART_TYPES));
  } else {
    CreatePlatform(pos);  // the starting platform
  }

  // The index is the number of parts built so far, held at 3, so the fourth part and those after
  // it share the last entry.
  const float amount = coinAmounts[std::clamp(difficulty / STEPS_PER_PART, 0, 3)];
  // Below one coin a step, the amount becomes a spacing: 0.3 gives 1 / 0.3 = 3.33, rounded to a
  // coin on each third step.
  const int every = amount < 1 ? static_cast<int>(std::round(1 / amount)) : 1;
  if (currentType == ParkourType::Vertical) {
    _maxX = NO_CLIMB_MAX;
    _minX = NO_CLIMB_MIN;
    _startY = 0;
  }

  for (int i = 0; i < STEPS_PER_PART; ++i) {
    // d is the count before this step and D the count after it, so the first step of a game has d
    // = 0 and D = 1.
    const int d = difficulty++;
    const int D = difficulty;
    switch (currentType) {
      case ParkourType::Normal: NormalStep(i, d, D); break;
      case ParkourType::Vertical: VerticalStep(i, d); break;
      case ParkourType::Water: WaterStep(i, d, D); break;
      case ParkourType::Ice: IceStep(d, D); break;
      case ParkourType::Rythm: RythmStep(i, d, D); break;
    }
    CreateCoins(i, amount, every);
  }

  if (jumpPadsHolder && jumpPadsHolder->ChildCount() > 0)
    Instantiate(jumpPadsHolder->Child(0), pos + JUMP_PAD_OFFSET, NO_ROTATION, jumpPadsHolder);
  // The next part begins 10 units up and 3 ahead of the pad, which stands on this part's last
  // piece.
  pos += NEXT_PART_OFFSET;
  if (CoinsManager::instance) CoinsManager::instance->UpdateCoinsAnimation();
}

void InfiniteParkour::NormalStep(int i, int d, int D) {
  const int dx = R(-51 - d, 51 + d);
  // However far the course has come, a step rises at most 3 units and drops at most 5.
  const int dy = std::clamp(R(-D, D + 20), -50, 30);
  // The forward gap has no limit: 5.1 to 10 units at D = 1, and 15 to nearly 20 at D = 100.
  const int dz = R(D + 50, D + 100);
  pos += Tenths(dx, dy, dz);
  CreatePlatform(pos);
  // The side platform is an extra foothold. SidePlace does not move pos, so the next step still
  // starts from the main one.
  CreatePlatform(SidePlace(i, D));
}

void InfiniteParkour::VerticalStep(int i, int d) {
  const int dx = R(-61 - d, 61 + d);
  const int dy = R(35, 45);
  pos += Tenths(dx, dy, 0);
  CreatePlatform(pos);
  _maxX = std::max(_maxX, pos.x);
  _minX = std::min(_minX, pos.x);
  if (i == 0) _startY = pos.y;
  // The wall waits for the last step, when the full width and height of the climb are known.
  if (i != STEPS_PER_PART - 1) return;

  Object& wall = CreatePiece(*verticalWall, {(_maxX + _minX) / 2, (_startY + pos.y) / 2, pos.z});
  // The wall reaches 2 units past the climb on each side and 1 above and below. For x from -3 to 5
  // and y from 10 to 50, it is centred on (1, 30) and measures 12 by 42.
  wall.SetLocalScale({_maxX + WALL_MARGIN_X - _minX, pos.y + WALL_MARGIN_Y - _startY, 1});
  _maxX = NO_CLIMB_MAX;
  _minX = NO_CLIMB_MIN;
}

void InfiniteParkour::WaterStep(int i, int d, int D) {
  const int dx = R(-11 - d, 11 + d);
  const int dy = std::clamp(R(-D, D), -30, 30);
  const int dz = R(D + 50, D + 100);
  pos += Tenths(dx, dy, dz);
  // The last step is solid, for the pad that ends the part.
  i < STEPS_PER_PART - 1 ? static_cast<void>(CreatePiece(*waterBlock, pos)) : CreatePlatform(pos);
}

void InfiniteParkour::IceStep(int d, int D) {
  const int dx = R(-41 - d, 41 + d);
  const int dy = std::clamp(R(-D, D), -30, 30);
  const int dz = R(D + 40, D + 80);
  pos += Tenths(dx, dy, dz);
  // The tilt grows by 0.4 degrees a step in either direction and stops at 20 degrees, reached at D
  // = 50.
  const int rx = std::clamp(R(-4 * D, 4 * D), -200, 200);
  const int rz = std::clamp(R(-4 * D, 4 * D), -200, 200);
  CreatePiece(*iceBlock, pos, Euler(rx / UNITS_PER_DRAW, 0, rz / UNITS_PER_DRAW));
}

void InfiniteParkour::RythmStep(int i, int d, int D) {
  // A solid platform at the start of the part gives the bear somewhere to stand before the first
  // pair of rhythm pieces.
  if (i == 0) CreatePlatform(pos);
  const int dx = R(-51 - d, 51 + d);
  const int dy = std::clamp(R(-D, D + 20), -50, 30);
  const int dz = R(D + 50, D + 100);
  pos += Tenths(dx, dy, dz);
  CreatePiece(*rythmA, pos);
  CreatePiece(*rythmB, SidePlace(i, D));
}

Vec3 InfiniteParkour::SidePlace(int i, int D) {
  const int s = R(40, 80);
  const int v = std::clamp(R(-D, D + 20), -10, 20);
  const int w = R(-D, D);
  // Side pieces alternate, with even steps to the negative x side and odd ones to the positive, 4
  // to 8 units away.
  return pos + Tenths(i % 2 == 0 ? -s : s, v, w);
}

void InfiniteParkour::CreateCoins(int i, float amount, int every) {
  if (!coinsHolder || coinsHolder->ChildCount() == 0) return;
  const Object& coin = coinsHolder->Child(0);
  if (amount >= 1) {
    // A fraction above one rounds up: 2.5 makes three coins, at heights 2, 3.5 and 5.
    for (int k = 0; k < amount; ++k) {
      Instantiate(coin, pos + Vec3(0, COIN_HEIGHT + COIN_STACK_STEP * k, 0), NO_ROTATION,
                  coinsHolder);
    }
  } else if (i % every == 0) {
    // i counts from the start of the part, so with a spacing of 3 the coins fall on steps 0, 3 and
    // so on, and the first step has one.
    Instantiate(coin, pos + Vec3(0, COIN_HEIGHT, 0), NO_ROTATION, coinsHolder);
  }
}

void InfiniteParkour::CreatePlatform(Vec3 position) { CreatePiece(*platform, position); }

Object& InfiniteParkour::CreatePiece(const Object& piece, Vec3 position, Quat rotation) {
  return Instantiate(piece, position, rotation, &GetObject());
}

void ParkourTrigger::Describe(Type<ParkourTrigger>&) {}

void ParkourTrigger::OnTriggerEnter(Collider& other) {
  // It goes at the end of the frame, and must not build twice before then.
  if (_used || !other.GetObject().HasTag("Player")) return;
  _used = true;
  Object* parkour = FindObject("Parkour");
  // The course is looked up by object name. If it is not found, nothing is built, but the trigger
  // is still used up.
  if (InfiniteParkour* tower = parkour ? parkour->Get<InfiniteParkour>() : nullptr)
    tower->GenerateNextPart();
  Destroy(GetObject());
}

}  // namespace Qel

// A cage with a bear to free. A blow opens it for whoever brings its key or, for a coin cage, once
// nearly all of the level's coins are collected. The rescue goes into every player's save, but
// for the playground's (see LevelRecord).
#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"
#include "game/world/collectibles/KeyShapeDataList.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class AnimationPlayer;
class Animator;
class Collider;
class HeadLook;
class InteractionHelper;
class Text;

class BearCage : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<BearCage>& type);
  void OnStart() override;
  void OnAttackOverlap(PlayerAttackController& attackOrigin, bool overlap) override;
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

  /// Runs on every client. Only the opener's shows the rescue screen.
  void OpenCage(PlayerBearController& openingPlayer);
  /// For a player who was away when it was opened: the rescue without the show.
  void CatchUpOnRescue();
  /// When the opener leaves the rescue screen.
  void OnResumeLevel();
  void DispawnCage();

  bool IsOpen() const { return _isOpen; }
  KeyType GetKeyType() const { return KeyTypeOf(bearID); }
  void ShowKeyShape(const KeyShapeData& shape);

  /// With the bear's id.
  static inline Event<int> OnAnyCageOpened;
  Event<PlayerBearController&> OnCageOpened;
  Event<> OnDispawnCage;

  int bearID = 0;
  bool isUsingKey = true;

 private:
  static int GetRequiredCoinCount();
  void SetUpCoinSign();
  void UpdateCoinDisplay();
  void MakeTransparent();
  bool CanBeOpened() const;
  void RecordRescue();
  void PlayRelease();
  void ShowRescueScreen(PlayerBearController& opener);
  void StandOpenerAside(PlayerBearController& opener, Vec3 cameraPosition) const;

  Ref<Animator> bearModel;
  Ref<HeadLook> bearHeadLookScript;
  Ref<AnimationPlayer> cageModel;
  std::shared_ptr<Material> transparentCageMaterial;  // for a bear that is saved already
  std::vector<std::shared_ptr<Material>> materialsToReplace;
  Ref<Renderer> keyShapeRenderer;
  Ref<InteractionHelper> interactionHelper;
  Ref<Object> cageCoin;
  Ref<Text> coinCountDisplay;

  bool _isOpen = false;
  bool _wasAlreadySaved = false;
};

}  // namespace Qel

// The wheel at Vavorirer's counter: a spin costs 250 coins, and the slice that stops under the
// pointer pays out nothing, coins, studio tokens or an item of some rarity. Its face is a canvas
// on the turning disc, so the slices turn with it.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/catalogue/CosmeticDataV2.h"

namespace Qel {

class Animator;
class Button;
class CosmeticDisplayer;
class FortuneWheelRewardUI;
class Image;
class Text;
class Texture;
class UIRect;
class VirtualCamera;

/// One slice, in the order in which they go round.
struct FortuneWheelReward {
  enum class RewardType { None, Coins, Tokens, Item };

  static void Describe(Type<FortuneWheelReward>& type);

  void SetAngles(float start, float end) {
    _startAngle = start;
    _endAngle = end;
  }
  float GetStartAngle() const { return _startAngle; }
  float GetEndAngle() const { return _endAngle; }

  RewardType rewardType = RewardType::None;
  int data = 0;  // the amount, or for an item its rarity
  int weight = 1;

 private:
  // Degrees round from the pointer, worked out when the face is made.
  float _startAngle = 0;
  float _endAngle = 0;
};

class FortuneWheel : public QelBehaviour {
 public:
  using RewardType = FortuneWheelReward::RewardType;
  static constexpr int SPIN_PRICE = 250;

  static void Describe(Type<FortuneWheel>& type);
  void OnCreate() override;
  void OnFrame() override;

  void EnableCamera(bool enable);
  void RenderFortuneWheelContent();
  int ComputeTotalWeight() const;
  void FillCanvas();

  void Spin();
  void OnWheelFinishSpinning();
  /// The slice under the pointer once the wheel has turned this far; the first when none is.
  const FortuneWheelReward& GetRewardAtAngle(float angle) const;
  std::shared_ptr<Texture> GetRewardIcon(RewardType type) const;
  static float GetRewardScale(RewardType type);
  /// Moves a turn 2 degrees into a slice wherever it would stop the pointer within 2 of an edge.
  static float KeepOffEdges(float target, const std::vector<FortuneWheelReward>& slices);

  bool IsSpinning() const { return _isSpinning; }
  float GetTargetAngle() const { return _targetAngle; }
  const std::vector<FortuneWheelReward>& GetRewards() const { return rewards; }

  static constexpr const char* AnimatorParamSpeed = "speed";
  static constexpr const char* AnimatorParamSpin = "spin";
  static constexpr const char* AnimatorParamWin = "win";

 private:
  /// The turn, from 2160 to 2519 degrees, kept off the slices' edges.
  float PickTargetAngle() const;

  Ref<Object> spinningCircle;
  Ref<Object> panel;
  Ref<Object> templateSlice;
  Ref<VirtualCamera> wheelCamera;
  Ref<FortuneWheelRewardUI> rewardUI;

  std::shared_ptr<Texture> noRewardIcon, coinIcon, tokenIcon, itemIcon;
  AudioEvent spinSoundEvent, winSoundEvent, loseSoundEvent;
  Ref<Object> fortuneWheelAudioSource;
  std::vector<FortuneWheelReward> rewards;
  // Drawn only from near by, where they can be made out: the face costs a draw for each picture.
  std::vector<Ref<Object>> details;
  float detailDistance = 30;

  bool _isSpinning = false;
  Ref<Animator> _animator;
  float _targetAngle = 0;
};

/// Draws one slice of the face.
class FortuneWheelSlice : public QelBehaviour {
 public:
  static void Describe(Type<FortuneWheelSlice>& type);
  void SetSliceData(const FortuneWheelReward& reward);

  Ref<FortuneWheel> wheel;

 private:
  Ref<Image> background;
  Ref<UIRect> rewardRect;
  Ref<Image> icon;
  Ref<Text> text;
  float rewardPosRadius = 50;
};

/// The windows that pay out a spin.
class FortuneWheelRewardUI : public QelBehaviour {
 public:
  static void Describe(Type<FortuneWheelRewardUI>& type);

  void ShowReward(const FortuneWheelReward& reward);
  /// The close button of either window.
  void CloseRewardUI();

 private:
  void ShowNoReward();
  void ShowCurrencyReward(const FortuneWheelReward& reward);
  void ShowItemReward(const FortuneWheelReward& reward);
  void ShowNormalWindow(std::string text, std::shared_ptr<Texture> picture);

  Ref<FortuneWheel> wheel;
  Ref<UIWindow> itemRewardWindow;
  Ref<CosmeticDisplayer> itemRewardDisplay;
  Ref<Text> itemRewardText;
  Ref<UIWindow> normalRewardWindow;
  Ref<Image> normalRewardIcon;
  Ref<Text> normalRewardText;
};

/// The counter's window around the wheel.
class FortuneWheelWindow : public UIWindow {
 public:
  static void Describe(Type<FortuneWheelWindow>& type);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void SpinWheel();
  void OnWheelSpinDone();
  void OnExitButtonPressed();
  bool IsFortuneWheelActive() const { return _isFortuneWheelActive; }

  static inline Ref<FortuneWheelWindow> currentWindow;

 private:
  Ref<FortuneWheel> fortuneWheel;
  Ref<Button> spinButton;  // usable while the balance covers a spin
  bool _isFortuneWheelActive = false;
};

}  // namespace Qel

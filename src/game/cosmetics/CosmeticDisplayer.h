// The tile that shows one item wherever the game lists or awards them: its rarity, name, level and
// marks, and a turning preview that is loaded only while the tile is near the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Bounds.h"
#include "game/core/QelBehaviour.h"
#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"
#include "game/cosmetics/catalogue/LegacyCosmeticsManager.h"

namespace Qel {

class Button;
class Image;
class Texture;
class TranslateUI;
class TranslateUIConst;

struct CosmeticButtonRaritySettings {
  static void Describe(Type<CosmeticButtonRaritySettings>& type);

  Color backgroundColor;
  Color gradientColor{1, 1, 1, 0.4f};
  Color shineColor;
  std::shared_ptr<Texture> backgroundTexture;
  Vec2 backgroundTextureTiling{1, 1};
};

/// The tile's look for each rarity, in the order of the rarities.
struct CosmeticButtonDisplaySettings {
  static void Describe(Type<CosmeticButtonDisplaySettings>& type);

  std::vector<CosmeticButtonRaritySettings> raritySettings;
};

class CosmeticDisplayer : public QelBehaviour {
 public:
  using Rarity = CosmeticDataV2::Rarity;

  /// In the viewport: half a screen above and below it counts as in view.
  static inline const Rect LOADING_VIEW_RECT{{0, -0.5f}, {1, 2}};

  static void Describe(Type<CosmeticDisplayer>& type);
  void OnFrame() override;
  void OnDisable() override { UnloadPreviewTemplate(); }

  /// Also clears the equipped marks.
  void SetItemDisplay(const CosmeticDataV2* item, int level = 1);
  /// The item of that number in the first version's list; nothing when none has it.
  void SetItemDisplay(LegacyCosmeticsManager::CosmeticName legacyName, int level);
  void DisplayEmpty(bool isEmpty);
  void ApplyRarityBackground(Rarity rarity);
  void SetEquipped(bool isEquipped);
  void SetLocked(bool isLocked);
  bool IsItemLocked() const { return lockIcon && lockIcon->IsActiveSelf(); }

  Button* GetButton() const;
  const CosmeticDataV2* GetDisplayedCosmetic() const { return _currentCosmetic; }
  int GetCurrentDisplayedLevel() const { return _currentItemLevel; }
  bool HasCosmeticDisplayed() const { return _currentCosmetic != nullptr; }

 private:
  enum class PreviewState { NotLoaded, Loading, Loaded };

  void ShowTexts();
  bool IsOnScreen() const;
  void LoadPreviewTemplate();
  void ShowPreview(const Object& previewTemplate);
  void UnloadPreviewTemplate();

  // Any of the parts may be absent.
  Ref<Object> emptyIcon;
  Ref<Object> lockIcon;
  Ref<TranslateUI> nameDisplay;
  Ref<TranslateUIConst> levelDisplay;
  Ref<Object> cosmeticPreviewHolder;  // its first child is a placeholder
  Ref<Object> equippedIndicator;
  Ref<Object> equippedOutline;
  Ref<Image> background;
  Ref<Image> gradient;
  Ref<Image> shine;
  Ref<Image> backgroundTexture;
  CosmeticButtonDisplaySettings displaySettings;
  bool showItemName = true;

  const CosmeticDataV2* _currentCosmetic = nullptr;
  int _currentItemLevel = 0;
  PreviewState _previewLoadingState = PreviewState::NotLoaded;
  int _previewRequest = 0;  // tells the load that is wanted from those that were given up
  Ref<Object> _preview;
};

/// Fills the tile that it stands on.
class ManualCosmeticButtonSetter : public QelBehaviour {
 public:
  static void Describe(Type<ManualCosmeticButtonSetter>& type);
  void OnStart() override;

 private:
  CosmeticWithLevelV2 cosmetic;
};

}  // namespace Qel

// One button of the emote wheel. Its picture is the emote's own bubble, greyed and still while the
// emote is locked; a star beside it makes the emote a favourite.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

class Button;
class EmoteBubble;
class EmoteData;
class EmoteWheelUI;
class Image;
class Texture;

class EmoteButton : public QelBehaviour {
 public:
  static void Describe(Type<EmoteButton>& type);
  void OnEnable() override;

  /// None leaves the button empty.
  void SetEmoteType(EmoteName emote);
  virtual void OnRequestedEmoteLoaded(const EmoteData* emoteData);
  /// Without the restrictions, the button can be pressed exactly when the emote is enabled.
  void EnableEmote(bool enable, bool useNetworkMachineRestrictions);

  bool IsInFavoritesList() const;
  void OnButtonClicked();
  void OnFavoriteButtonClicked();
  void UpdateFavoriteButton(bool isListFull);

  EmoteName GetEmoteName() const { return emoteName; }
  /// Known once the emote's data has come.
  bool IsProhibited() const { return _isProhibited; }
  EmoteBubble* GetPicture() const { return _currentEmoteBubble; }
  Button& GetButton() const { return *button; }
  Button* GetFavoriteButton() const { return bFavorite; }

  Ref<EmoteWheelUI> emoteWheelUI;

 private:
  void RemovePicture();

  Ref<EmoteBubble> _currentEmoteBubble;
  bool _isInit = false;
  bool _isProhibited = false;

  Ref<Object> placeHolder;
  Ref<Button> button;
  Ref<Button> bFavorite;
  Ref<Image> favoriteIcon;  // the toggle's picture
  std::shared_ptr<Texture> sFavoriteOn;
  std::shared_ptr<Texture> sFavoriteOff;
  Ref<Object> prohibitedFeedback;
  EmoteName emoteName = EmoteName::None;
};

}  // namespace Qel

// Decides what plays in a scene. The base starts the scene's loop, pauses it while the bear is
// dead, ends it with the scene, and gives way to a worn music item.
#pragma once

#include "game/sound/EnvironmentProbe.h"
#include "game/sound/music/MusicPlayer.h"

namespace Qel {

class MusicControllerBase : public QelBehaviour {
 public:
  static void Describe(Type<MusicControllerBase>& type);
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  void PlayMusicLoop(const AudioEvent& start, const AudioEvent& stop) {
    MusicPlayer::PlayMusicLoop(start, stop);
  }
  void StopCurrentMusicLoop() { MusicPlayer::StopCurrentMusicLoop(); }
  void StartDefaultMusicLoop() { PlayMusicLoop(defaultMusicStart, defaultMusicStop); }
  void PlayMusicEventOnce(const AudioEvent& event, std::function<void()> onEnd = {}) {
    MusicPlayer::PostMusicEventOnce(event, this, std::move(onEnd));
  }
  void SetParamValue(const AudioParam& param, float value) { MusicPlayer::SetParam(param, value); }
  void SetSwitchValue(const AudioSwitch& switchValue) { MusicPlayer::SetSwitch(switchValue); }

  void PauseAllMusic() { MusicPlayer::PostEvent(PauseMusicEventName); }
  void ResumeAllMusic() { MusicPlayer::PostEvent(ResumeMusicEventName); }
  void StopAllMusicImmediate() { MusicPlayer::PostEvent(StopMusicEventName); }

  void OnStartLoadLevel() { StopCurrentMusicLoop(); }
  void OnEquipMusicCosmetic(const AudioEvent& loopStart, const AudioEvent& loopStop);
  void OnUnequipMusicCosmetic();

 protected:
  virtual void SubscribeAdditionalEvents() {}
  virtual void Initialize() {}
  virtual void OnEnvironmentChanged(CameraEnvironmentType /*oldEnvironment*/,
                                    CameraEnvironmentType /*newEnvironment*/) {}

  /// Subscribes until the controller is disabled. Enabling it again does not renew that.
  template <class Source, class Handler>
  void Listen(Source& event, Handler handler) {
    event.Subscribe(_listener.get(), std::move(handler));
  }
  /// Stops the current loop first.
  void ChangeMusicLoop(const AudioEvent& start, const AudioEvent& stop);
  void StartDefaultMusicLoopAfter(float seconds);

  AudioEvent defaultMusicStart, defaultMusicStop;
  bool startDefaultMusic = true;

 private:
  static constexpr std::string_view PauseMusicEventName = "MUSIC_Pause_All";
  static constexpr std::string_view ResumeMusicEventName = "MUSIC_Resume_All";
  static constexpr std::string_view StopMusicEventName = "MUSIC_Stop_All_Immediate";

  bool wasPlayerDeadLastFrame = false;
  std::unique_ptr<Referable> _listener;  // owns the subscriptions, while enabled
};

}  // namespace Qel

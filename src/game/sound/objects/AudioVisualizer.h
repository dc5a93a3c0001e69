// A bar of the interface that jumps to the beat of the music.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class UIRect;

/// Samples the music's bass until it is first disabled.
class AudioSpectrumAnalyzer : public QelBehaviour {
 public:
  void OnStart() override { StartRoutine(Analyze()); }
  /// 0 in silence, 1 at full level.
  float GetSpectrumValue() const { return spectrumValue; }

 private:
  static constexpr float FFT_MIN = -Audio::SILENCE_DB;
  static constexpr std::string_view FFT_LOW_PARAM_NAME = Audio::LOW_BAND_METER;
  static constexpr float DELAY_BETWEEN_UPDATES = 1.0f / 15;

  Routine Analyze();

  float spectrumValue = 0;
};

class AudioVisualizer : public QelBehaviour {
 public:
  static void Describe(Type<AudioVisualizer>& type);
  void OnFrame() override;

 private:
  static constexpr float HEIGHT_TOLERANCE = 0.01f;

  void OnBeat();
  Routine RiseToBeat();
  void SetHeight(float height);

  Ref<AudioSpectrumAnalyzer> analyzer;
  Ref<UIRect> baseRect;
  float spectrumValueThreshold = 0.8f;  // a beat is the level falling through it
  float timeStep = 0.15f;               // least seconds between beats
  float timeToBeat = 0.05f;             // seconds to jump up
  float restSmoothSpeed = 5;
  float beatHeight = 100;
  float restHeight = 20;

  float spectrumValue = 0;
  float timer = 0;
  float currentHeight = 0;
  bool isDoingBeatAnimation = false;
  RoutineHandle beatRoutine;
};

}  // namespace Qel

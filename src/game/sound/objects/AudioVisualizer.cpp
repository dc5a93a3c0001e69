/*
 * Samples the bass level about 15 times a second and animates a bar from it every frame. The
 * analyzer writes one value, which the visualizer compares with the value it read a frame earlier
 * to find a beat. A beat hands the height over to a short rise; otherwise the bar eases towards
 * rest. isDoingBeatAnimation keeps the two from writing the height at the same time.
 */
#include "game/sound/objects/AudioVisualizer.h"

#include "engine/ui/UIRect.h"
#include "engine/world/Type.h"

namespace Qel {

Routine AudioSpectrumAnalyzer::Analyze() {
  while (IsEnabled()) {
    // Shifts decibels up and scales them to 0..1: if silence were -48 dB, a level of -12 would
    // give (-12 + 48) / 48 = 0.75.
    spectrumValue = (Audio::GlobalParam(FFT_LOW_PARAM_NAME) + FFT_MIN) / FFT_MIN;
    co_await Seconds(DELAY_BETWEEN_UPDATES);
  }
}

void AudioVisualizer::Describe(Type<AudioVisualizer>& type) {
  type.Field("analyzer", &AudioVisualizer::analyzer, Required)
      .Field("baseRect", &AudioVisualizer::baseRect, Required)
      .Field("spectrumValueThreshold", &AudioVisualizer::spectrumValueThreshold)
      .Field("timeStep", &AudioVisualizer::timeStep)
      .Field("timeToBeat", &AudioVisualizer::timeToBeat)
      .Field("restSmoothSpeed", &AudioVisualizer::restSmoothSpeed)
      .Field("beatHeight", &AudioVisualizer::beatHeight)
      .Field("restHeight", &AudioVisualizer::restHeight);
}

void AudioVisualizer::OnFrame() {
  // Between samples both values are equal, so one fall counts once. With a threshold of 0.8, going
  // from 0.85 to 0.78 is a beat; a fall that comes before timeStep has passed is dropped, not
  // delayed.
  const float previousSpectrumValue = std::exchange(spectrumValue, analyzer->GetSpectrumValue());
  const bool isBeat = previousSpectrumValue > spectrumValueThreshold &&
                      spectrumValue <= spectrumValueThreshold && timer > timeStep;
  timer += Time::RealDelta();
  if (!isDoingBeatAnimation)
    SetHeight(Lerp(currentHeight, restHeight, restSmoothSpeed * Time::RealDelta()));
  if (isBeat) OnBeat();
}

void AudioVisualizer::OnBeat() {
  timer = 0;
  isDoingBeatAnimation = true;
  // An unfinished rise is stopped first, so that two routines never set the height together; the
  // new one goes on from the current height.
  beatRoutine.Stop();
  beatRoutine = StartRoutine(RiseToBeat());
}

Routine AudioVisualizer::RiseToBeat() {
  const float startHeight = currentHeight;
  float elapsed = 0;
  while (std::abs(currentHeight - beatHeight) > HEIGHT_TOLERANCE) {
    // Rises linearly from the starting height: from 20 to 100 in 0.05 seconds, the bar stands at
    // 60 after 0.025.
    SetHeight(Lerp(startHeight, beatHeight, elapsed / timeToBeat));
    elapsed += Time::Delta();
    co_await NextFrame();
  }
  isDoingBeatAnimation = false;
}

void AudioVisualizer::SetHeight(float height) {
  currentHeight = height;
  baseRect->SetSizeDelta({baseRect->SizeDelta().x, height});
}

}  // namespace Qel

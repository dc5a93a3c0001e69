/*
 * Steps through a list of textures by real time, reporting the first picture and the end.
 */
#include "engine/ui/widgets/VideoPlayer.h"

#include "engine/base/Lists.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/world/Type.h"

namespace Qel {

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
  type.Field("frames", &VideoPlayer::frames, Required)
      .Field("frameRate", &VideoPlayer::frameRate)
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::OnFrame() {
  if (!_isPlaying || frames.empty()) return;
  // SetFrame has no upper limit, so a frame past the end shows the last picture.
  Require<Image>().SetTexture(frames[Clamp(Frame(), 0, Count(frames) - 1)]);
  if (!std::exchange(_isPrepared, true)) onPrepared.Raise();

  _position += frameRate * Time::RealDelta();
  if (Frame() < Count(frames)) return;
  // Stopped before the event, so that a listener can call Play again.
  Stop();
  onEnded.Raise();
}

}  // namespace Qel

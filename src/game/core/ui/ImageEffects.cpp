/*
 * Three separate effects: a backdrop captured once at each enabling, a video that starts over at
 * its end, and a texture moved a little every frame. Each requires its image or video player on
 * its own object.
 */
#include "game/core/ui/ImageEffects.h"

#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/ui/widgets/VideoPlayer.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr int BLUR_SHRINK = 10;

}  // namespace

void BlurUI::OnEnable() {
  Image& image = Require<Image>();
  const bool hasScreen = Window::Get().CanDraw();
  image.SetEnabled(hasScreen);
  if (!hasScreen || !image.material) return;
  // A window of 1920 by 1080 gives 192 by 108, and the lower limit of 1 keeps a tiny window from
  // giving an empty bitmap.
  Bitmap screen = Graphics::Capture(glm::max(Window::Size() / BLUR_SHRINK, 1), Overlays::Skip);
  image.material->SetTexture("_BackgroundTex",
                             Texture::FromBitmap(std::move(screen), Texture::Filter::Linear));
}

void ForceVideoLoop::Describe(Type<ForceVideoLoop>& type) {
  type.Field("previewImage", &ForceVideoLoop::previewImage);
}

void ForceVideoLoop::OnEnable() { Require<VideoPlayer>().Play(); }

void ForceVideoLoop::OnStart() {
  VideoPlayer& video = Require<VideoPlayer>();
  video.onPrepared.Subscribe(this, [this] {
    // The still is not brought back, not even when the video starts over.
    if (previewImage) previewImage->SetActive(false);
  });
  video.onEnded.Subscribe(this, [&video] {
    video.SetFrame(0);
    video.Play();
  });
}

void RawImageScrollUV::Describe(Type<RawImageScrollUV>& type) {
  type.Field("moveSpeed", &RawImageScrollUV::moveSpeed);
}

void RawImageScrollUV::OnFrame() {
  _offset += moveSpeed * Time::RealDelta();
  Require<Image>().uvRect.min = _offset;
}

}  // namespace Qel

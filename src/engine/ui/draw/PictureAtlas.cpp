/*
 * Packs pictures into one shared texture, on shelves filled from left to right. Single slots are
 * never given back: once a picture finds no room, further requests fail until the first BeginUse
 * of a later frame empties the whole atlas, and perhaps enlarges it. Holders must ask Holds before
 * they reuse a slot.
 */
#include "engine/ui/draw/PictureAtlas.h"

#include <utility>

#include "engine/render/Texture.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

/// Shelves are as high as their pictures, rounded up to this, and a picture takes one that is no
/// more than a quarter higher than itself.
constexpr int SHELF_STEP = 8;
constexpr float MOST_SPARE_HEIGHT = 1.25f;
/// Bytes a pixel: colour, and depth to draw the models with.
constexpr int PIXEL_BYTES = 8;

}  // namespace

void PictureAtlas::Join() { ++_users; }

void PictureAtlas::Leave() {
  if (--_users > 0) return;
  _users = 0;
  _idleFrom = Time::FrameCount();
}

void PictureAtlas::LetGoIfUnused() {
  // The texture outlasts the frame in which its last user left, so one that joins again at once
  // finds it still there.
  if (_users > 0 || !_texture || Time::FrameCount() == _idleFrom) return;
  _texture.reset();
  _size = IVec2(FIRST_SIDE);
  Empty();
}

void PictureAtlas::Empty() {
  // Voids every slot handed out so far without having to reach its holders.
  ++_generation;
  _shelves.clear();
  _fullInFrame.reset();
  _takenInFrame = 0;
}

void PictureAtlas::BeginUse() {
  const int64_t frame = Time::FrameCount();
  if (std::exchange(_frame, frame) == frame) return;
  _takenInFrame = 0;
  // Slots taken in the frame that filled the atlas stay valid until that frame is over.
  if (!_fullInFrame || *_fullInFrame == frame) return;
  if (std::exchange(_growsNext, false)) {
    // Grows by turns from a square of side s to 2s by s, then to 2s by 2s.
    _size = _size.x > _size.y ? IVec2(_size.x) : IVec2(_size.x * 2, _size.y);
    _texture.reset();
  }
  Empty();
}

bool PictureAtlas::Holds(const Slot& slot) { return slot.generation == _generation && _texture; }

std::optional<PictureAtlas::Slot> PictureAtlas::Take(IVec2 size) {
  if (_fullInFrame || size.x > _size.x || size.y > _size.y) return std::nullopt;
  // A height of 30 becomes 32, and shelves of 32 to 40 will do.
  const int height = (size.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
  Shelf* shelf = nullptr;
  for (Shelf& candidate : _shelves) {
    if (candidate.height >= height && candidate.height <= height * MOST_SPARE_HEIGHT &&
        candidate.filled + size.x <= _size.x) {
      shelf = &candidate;
      break;
    }
  }
  const int top = _shelves.empty() ? 0 : _shelves.back().bottom + _shelves.back().height;
  if (!shelf && top + height <= _size.y) shelf = &_shelves.emplace_back(Shelf{top, height, 0});
  if (!shelf) {
    _fullInFrame = Time::FrameCount();
    // Grows only if this frame's pictures alone took over half the area; otherwise emptying it
    // makes room enough.
    _growsNext =
        2 * _takenInFrame > int64_t{_size.x} * _size.y &&
        std::max(_size.x, _size.y) * std::min(_size.x, _size.y) < LARGEST_SIDE * LARGEST_SIDE;
    return std::nullopt;
  }
  const Slot slot{_generation, {shelf->filled, shelf->bottom}, size};
  shelf->filled += size.x;
  _takenInFrame += int64_t{size.x} * size.y;
  return slot;
}

const std::shared_ptr<Texture>& PictureAtlas::GetTexture() {
  if (!_texture) _texture = Texture::ForCamera(_size);
  return _texture;
}

int64_t PictureAtlas::Bytes() { return _texture ? int64_t{_size.x} * _size.y * PIXEL_BYTES : 0; }

}  // namespace Qel

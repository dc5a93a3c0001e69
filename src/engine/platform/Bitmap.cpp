/*
 * Converts between image files and plain RGBA bytes by way of SDL surfaces, which their owning
 * pointers free on success and failure alike.
 */
#include "engine/platform/Bitmap.h"

#include <memory>

#include <SDL_image.h>

namespace Qel {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto& bytes = *static_cast<Bytes*>(stream->hidden.unknown.data1);
  const auto* first = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), first, first + size * count);
  // SDL counts objects here, not bytes, and takes a lower count for a failed write.
  return count;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view file) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  const Surface loaded(stream ? IMG_Load_RW(stream, /*freesrc=*/1) : nullptr, &SDL_FreeSurface);
  if (!loaded) return std::nullopt;
  // Whatever format was loaded, this puts the bytes in the order red, green, blue, alpha on any
  // processor. Rows of four-byte pixels need no padding, so the copy below can take them as one
  // block.
  const Surface plain(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                      &SDL_FreeSurface);
  if (!plain) return std::nullopt;
  const auto* pixels = static_cast<const uint8_t*>(plain->pixels);
  return Bitmap{{plain->w, plain->h}, Bytes(pixels, pixels + size_t{4} * plain->w * plain->h)};
}

std::optional<Bytes> Bitmap::EncodePng() const {
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size.x, size.y, 32,
                                         size.x * 4, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  Bytes png;
  SDL_RWops stream{.write = &AppendToBytes};
  // The stream has no close function, so SDL_image must not close it: freedst stays 0.
  stream.hidden.unknown.data1 = &png;
  if (!surface || IMG_SavePNG_RW(surface.get(), &stream, /*freedst=*/0) != 0) return std::nullopt;
  return png;
}

Color Bitmap::At(int x, int y) const {
  // In a picture 10 wide, the pixel at x 2, y 1 starts at byte 4 * (1 * 10 + 2) = 48.
  const size_t first = 4 * (static_cast<size_t>(y) * size.x + x);
  const auto channel = [&](int index) { return static_cast<float>(rgba.at(first + index)) / 255; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace Qel

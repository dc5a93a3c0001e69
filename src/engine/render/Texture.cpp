#include "engine/render/Texture.h"

#include "engine/content/Assets.h"

namespace Qel {

std::shared_ptr<Texture> Texture::Load(std::string_view key) { return LoadAsset<Texture>(key); }

std::shared_ptr<Texture> Texture::FromText(std::string_view svg, const std::string& path) {
  std::optional<Bitmap> pixels = Bitmap::Decode(svg);
  if (!pixels) {
    throw ContentError(fmt::format("content/{}: expected an SVG with a width and a height", path));
  }
  return FromBitmap(std::move(*pixels));
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap pixels, Filter filter) {
  const auto texture = std::make_shared<Texture>();
  texture->_pixels = std::move(pixels);
  texture->_filter = filter;
  return texture;
}

std::shared_ptr<Texture> Texture::ForCamera(IVec2 size) {
  return FromBitmap({size, {}}, Filter::Linear);
}

Bitmap& Texture::EditPixels() {
  ++_version;
  return _pixels;
}

void Read(const Node& node, std::shared_ptr<Texture>& texture) { Read<Texture>(node, texture); }

}  // namespace Qel

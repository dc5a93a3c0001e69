// A picture to draw with: an SVG file under images/, pixels made by code, or what a camera sees.
// Texture coordinate (0, 0) is its bottom left corner.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Bitmap.h"

namespace Qel {

class Node;

class Texture {
 public:
  static constexpr const char* FOLDER = "images";
  static constexpr const char* ENDING = ".svg";

  enum class Filter { Mipmaps, Linear, Nearest };

  /// By its key under images/. Throws ContentError when it is missing or damaged.
  static std::shared_ptr<Texture> Load(std::string_view key);
  static std::shared_ptr<Texture> FromText(std::string_view svg, const std::string& path);
  static std::shared_ptr<Texture> FromBitmap(Bitmap pixels, Filter filter = Filter::Mipmaps);
  /// For Camera::target. Its pixels exist only on the graphics card.
  static std::shared_ptr<Texture> ForCamera(IVec2 size);

  IVec2 Size() const { return _pixels.size; }
  Filter GetFilter() const { return _filter; }
  const Bitmap& Pixels() const { return _pixels; }
  /// What is changed through this, the size too, shows the next time it is drawn.
  Bitmap& EditPixels();
  int Version() const { return _version; }

 private:
  Bitmap _pixels;
  Filter _filter = Filter::Mipmaps;
  int _version = 0;
};

/// A picture's key.
void Read(const Node& node, std::shared_ptr<Texture>& texture);

}  // namespace Qel

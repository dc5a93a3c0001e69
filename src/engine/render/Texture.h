// A picture to draw with: an SVG file under images/, pixels made by code, or what a camera sees.
// Texture coordinate (0, 0) is its bottom left corner. A file's pixels are made when first asked
// for, so that a game that is never drawn keeps none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Bitmap.h"

namespace Qel {

class Node;

class Texture {
 public:
  static constexpr const char* FOLDER = "images";
  static constexpr const char* ENDING = ".svg";

  enum class Filter { Mipmaps, Linear, Nearest };

  /// By its key under images/. Throws ContentError when it is missing or damaged. A file whose
  /// root carries data-filter="linear" has no mipmaps: a picture always drawn at about its own size
  /// is sampled the faster for it, and one drawn much smaller would flicker.
  static std::shared_ptr<Texture> Load(std::string_view key);
  static std::shared_ptr<Texture> FromText(std::string_view svg, const std::string& path);
  static std::shared_ptr<Texture> FromBitmap(Bitmap pixels, Filter filter = Filter::Mipmaps);
  /// For Camera::target. Its pixels exist only on the graphics card.
  static std::shared_ptr<Texture> ForCamera(IVec2 size);
  /// For Camera::DepthTexture, which sizes it as it draws. Only the graphics card has its texels.
  static std::shared_ptr<Texture> ForCameraDepth();

  IVec2 Size() const { return Pixels().size; }
  Filter GetFilter() const { return _filter; }
  /// A damaged file logs an error and shows as one clear texel.
  const Bitmap& Pixels() const;
  /// What is changed through this, the size too, shows the next time it is drawn.
  Bitmap& EditPixels();
  /// As EditPixels, for a change to the `count` rows from `first` alone (counted from the top),
  /// which are then all that the graphics card is sent again.
  Bitmap& EditRows(int first, int count);
  int Version() const { return _version; }
  /// The rows from the top that have changed since `version`, as [first, end), where nothing else
  /// has; none where more may have, or the version is not this texture's.
  std::optional<std::pair<int, int>> RowsChangedSince(int version) const;
  bool IsDepth() const { return _isDepth; }

 private:
  struct Source {
    std::string svg;
    std::string path;
  };

  mutable std::optional<Source> _source;  // until the pixels are made
  mutable Bitmap _pixels;
  Filter _filter = Filter::Mipmaps;
  int _version = 0;
  /// The rows that each version since `_wholeVersion` changed, oldest first; a whole edit, or too
  /// many edits for anyone to be keeping up, clears them.
  struct RowChange {
    int version, first, end;
  };
  static constexpr size_t MOST_ROW_CHANGES = 256;
  std::vector<RowChange> _rowChanges;
  int _wholeVersion = 0;
  bool _isDepth = false;
};

/// A picture's key.
void Read(const Node& node, std::shared_ptr<Texture>& texture);

}  // namespace Qel

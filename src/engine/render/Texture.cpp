/*
 * Holds a picture either as undecoded SVG text or as pixels, and turns the first into the second
 * on demand. Edits raise a version number and note which rows they touched, so that whoever
 * remembers the version it last saw can ask for just the difference.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/content/Assets.h"

namespace Qel {

std::shared_ptr<Texture> Texture::Load(std::string_view key) { return LoadAsset<Texture>(key); }

namespace {

/// Whether the SVG's root element holds the attribute, written exactly so.
bool RootHas(std::string_view svg, std::string_view attribute) {
  const size_t root = svg.find("<svg");
  if (root == std::string_view::npos) return false;
  const size_t end = svg.find('>', root);
  return svg.substr(root, end == std::string_view::npos ? end : end - root).find(attribute) !=
         std::string_view::npos;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromText(std::string_view svg, const std::string& path) {
  const auto texture = std::make_shared<Texture>();
  texture->_source = Source{std::string(svg), path};
  if (RootHas(svg, R"(data-filter="linear")")) texture->_filter = Filter::Linear;
  return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap pixels, Filter filter) {
  const auto texture = std::make_shared<Texture>();
  texture->_pixels = std::move(pixels);
  texture->_filter = filter;
  return texture;
}

std::shared_ptr<Texture> Texture::ForCamera(IVec2 size) {
  // The size is set but the bytes are left empty, so nothing may read texels from this bitmap.
  return FromBitmap({size, {}}, Filter::Linear);
}

std::shared_ptr<Texture> Texture::ForCameraDepth() {
  auto texture = FromBitmap({{1, 1}, {}}, Filter::Nearest);
  texture->_isDepth = true;
  return texture;
}

const Bitmap& Texture::Pixels() const {
  if (!_source) return _pixels;
  if (std::optional<Bitmap> decoded = Bitmap::Decode(_source->svg)) {
    _pixels = std::move(*decoded);
  } else {
    Log::Error("content/{}: expected an SVG with a width and a height", _source->path);
    _pixels = {{1, 1}, Bytes(4)};
  }
  // Dropped after a failure too, so a damaged file is decoded and logged only once.
  _source.reset();
  return _pixels;
}

Bitmap& Texture::EditPixels() {
  // Decoding has to come first, or a later call to Pixels would overwrite the edit.
  Pixels();
  _wholeVersion = ++_version;
  _rowChanges.clear();
  return _pixels;
}

Bitmap& Texture::EditRows(int first, int count) {
  Pixels();
  // A full list turns this into a whole edit, which empties it and starts the count afresh.
  if (_rowChanges.size() == MOST_ROW_CHANGES) return EditPixels();
  _rowChanges.push_back({++_version, first, first + count});
  return _pixels;
}

std::optional<std::pair<int, int>> Texture::RowsChangedSince(int version) const {
  if (version < _wholeVersion || version > _version) return std::nullopt;
  // Starts as an empty range, which is what a caller that is up to date gets. Edits to rows 10 to
  // 20 and then 40 to 50 join into 10 to 50, the untouched rows between them included.
  std::pair<int, int> rows{_pixels.size.y, 0};
  for (const RowChange& change : _rowChanges) {
    if (change.version <= version) continue;
    rows = {std::min(rows.first, change.first), std::max(rows.second, change.end)};
  }
  return rows;
}

void Read(const Node& node, std::shared_ptr<Texture>& texture) { Read<Texture>(node, texture); }

}  // namespace Qel

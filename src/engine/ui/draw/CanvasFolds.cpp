// The passes over a canvas's quads before they are batched: shades and tints folded into the
// colours beneath them, and what later opaque quads hide left out.
#include <algorithm>
#include <span>

#include "engine/base/Lists.h"
#include "engine/render/Material.h"
#include "engine/ui/draw/CanvasGeometry.h"
#include "engine/ui/draw/CanvasPainter.h"

namespace Qel {
namespace {

using namespace CanvasGeometry;

/// A quad is cut into no more pieces than this by what hides it; past that, it is drawn as it is.
constexpr int MOST_PIECES = 64;
/// How far a cut stays inside what hides it, in the canvas's units, so that rounding leaves no
/// seam.
constexpr float SEAM = 1e-3f;
/// What a piece costs a software rasteriser beyond its pixels, in pixels.
constexpr float PIECE_WORTH = 256;  // square pixels
/// The least of a shape's inside that is cut off to be drawn without the shape's measures, which
/// pays for the pieces that the cut adds.
constexpr float LEAST_PLAIN_INSIDE = 2500;  // square pixels

/// What Shader::Interface adds to a picture's colours, as a see-through colour laid over it would
/// leave them: it rides in place of a shape, which such a quad never has. A picture shown texel
/// for pixel has its own base, and keeps it.
constexpr float ADDED_STRAIGHT = -2, ADDED_PREMULTIPLIED = -4;
constexpr float ADDED_EXACT = CanvasPainter::EXACT_PICTURE;

bool IsAddedColor(const Vec3& shape) { return shape.z < ADDED_STRAIGHT + 0.5f; }

float AddedBase(const Vec3& shape) {
  if (shape.z < ADDED_EXACT + 4.5f) return ADDED_EXACT;
  return shape.z < ADDED_PREMULTIPLIED + 0.5f ? ADDED_PREMULTIPLIED : ADDED_STRAIGHT;
}

Vec3 AddedColor(const Vec3& shape) {
  if (!IsAddedColor(shape)) return VEC_ZERO;
  return {shape.x, shape.y, AddedBase(shape) - shape.z};
}

bool IsGlyph(const Vertex& corner) { return corner.normal.z == -1; }

}  // namespace

void CanvasPainter::FoldShades() {
  // A plain colour or a glyph takes the shade's colour; a picture keeps its own and has the shade
  // added, for Shader::Interface cannot mix it in. Models, and pictures with a shape or an effect
  // of their own, cannot take it, and then the shade is drawn as it is.
  const auto canTake = [](const Entry& entry) {
    if (entry.renderer || !entry.kind.material) return false;
    const Material& material = *entry.kind.material;
    if (material.shader != Shader::Interface ||
        (material.blend != Blend::Alpha && material.blend != Blend::Premultiplied)) {
      return false;
    }
    return entry.isPlain || std::ranges::all_of(entry.quad, [](const Vertex& corner) {
             return IsGlyph(corner) || corner.normal == VEC_ZERO || IsAddedColor(corner.normal);
           });
  };
  std::vector<bool> isLeftOut(_entries.size(), false);
  std::vector<int> folded;
  for (int s = 0; s < Count(_shades); ++s) {
    const Shade& shade = _shades[s];
    const Rect within{shade.rect.min - SEAM, shade.rect.size + 2 * SEAM};
    const Bounds area = Bounds::FromSize({shade.rect.Center(), 0}, {shade.rect.size, 0});
    bool takes = true;
    for (int i = shade.under; i < shade.first && takes; ++i) {
      const Entry& entry = _entries[i];
      if (isLeftOut[i] || !Overlaps(entry.cover, area)) continue;
      const Rect cover{Vec2(entry.cover.Min()), Vec2(entry.cover.Size())};
      takes = canTake(entry) && (Holds(within, cover) || UprightOnCanvas(entry.quad));
    }
    if (!takes) continue;
    folded.push_back(s);
    for (int i = shade.first; i < shade.end; ++i) isLeftOut[i] = true;
  }
  if (folded.empty()) {
    _shades.clear();
    return;
  }

  const auto fold = [](Entry& entry, Color color) {
    const float amount = color.a;
    const Vec3 added = Vec3(color.r, color.g, color.b) * amount;
    for (Vertex& corner : entry.quad) {
      if (entry.isPlain || IsGlyph(corner)) {
        corner.color = Lerp(corner.color, color.WithAlpha(corner.color.a), amount);
        continue;
      }
      const Vec3 sum = AddedColor(corner.normal) * (1 - amount) + added;
      const float base = IsAddedColor(corner.normal) ? AddedBase(corner.normal)
                         : entry.kind.material->blend == Blend::Premultiplied ? ADDED_PREMULTIPLIED
                                                                              : ADDED_STRAIGHT;
      corner.normal = {sum.x, sum.y, base - sum.z};
      corner.color = Color{corner.color.r * (1 - amount), corner.color.g * (1 - amount),
                           corner.color.b * (1 - amount), corner.color.a};
    }
  };
  // The part of an entry that lies in a rectangle, with what of it hides and shows whole.
  const auto partOf = [](const Entry& entry, const Rect& whole, const Rect& part) {
    Entry piece = entry;
    piece.quad = PartOf(entry.quad, whole, part);
    piece.cover = Flat(BoundsOf(piece.quad));
    const auto keep = [&](std::array<Rect, 2>& rects, int& count) {
      int kept = 0;
      for (int i = 0; i < count; ++i) {
        if (const std::optional<Rect> rect = Overlap(rects[i], part)) rects[kept++] = *rect;
      }
      count = kept;
    };
    keep(piece.solid, piece.solidCount);
    keep(piece.inside, piece.insideCount);
    return piece;
  };

  std::vector<Entry> shaded;
  shaded.reserve(_entries.size());
  std::vector<Entry> pieces, next;
  std::vector<Rect> outside;
  for (int i = 0; i < Count(_entries); ++i) {
    if (isLeftOut[i]) continue;
    pieces = {_entries[i]};
    for (const int s : folded) {
      const Shade& shade = _shades[s];
      if (i < shade.under || i >= shade.first) continue;
      const Rect within{shade.rect.min - SEAM, shade.rect.size + 2 * SEAM};
      const Bounds area = Bounds::FromSize({shade.rect.Center(), 0}, {shade.rect.size, 0});
      next.clear();
      for (Entry& piece : pieces) {
        const Rect cover{Vec2(piece.cover.Min()), Vec2(piece.cover.Size())};
        if (!Overlaps(piece.cover, area)) {
          next.push_back(std::move(piece));
        } else if (Holds(within, cover)) {
          fold(piece, shade.color);
          next.push_back(std::move(piece));
        } else {
          // Upright, as the shade was only folded in if every piece that it cuts is.
          const Rect whole = *UprightOnCanvas(piece.quad);
          next.push_back(partOf(piece, whole, *Overlap(whole, shade.rect)));
          fold(next.back(), shade.color);
          outside.clear();
          Subtract(whole, shade.rect, outside);
          for (const Rect& rest : outside) next.push_back(partOf(piece, whole, rest));
        }
      }
      std::swap(pieces, next);
    }
    for (Entry& piece : pieces) shaded.push_back(std::move(piece));
  }
  _entries = std::move(shaded);
  _shades.clear();
}

void CanvasPainter::FoldTints() {
  constexpr int LOOK_BACK = 16;  // quads: an image of nine slices, and a few more
  std::vector<int> baseOf(_entries.size(), -1), tintOf(_entries.size(), -1);
  for (int i = 0; i < Count(_entries); ++i) {
    const Entry& tint = _entries[i];
    if (!tint.isPlain || tint.isRing || IsOpaque(tint.quad)) continue;
    for (int j = i - 1; j >= 0 && j >= i - LOOK_BACK; --j) {
      const Entry& base = _entries[j];
      if (!Overlaps(base.cover, tint.cover)) continue;
      const bool isAlike =
          tintOf[j] < 0 && base.solidCount > 0 && !base.isRing && base.kind == tint.kind &&
          std::ranges::all_of(tint.quad, [&](const Vertex& corner) {
            return std::ranges::any_of(base.quad, [&](const Vertex& other) {
              return other.position == corner.position && other.normal == corner.normal;
            });
          });
      if (isAlike) {
        baseOf[i] = j;
        tintOf[j] = i;
      }
      break;  // whatever overlaps it first is what it is drawn over
    }
  }

  // Where the base is solid, it takes the tint's colour; along its soft edges, where it lets
  // through what is beneath, the tint is still laid over it.
  std::vector<Entry> folded;
  std::vector<Rect> edges;
  const auto addPieces = [&](const Entry& entry, const Rect& whole, std::span<const Rect> rects) {
    for (const Rect& rect : rects) {
      Entry& piece = folded.emplace_back(entry);
      piece.solidCount = 0;
      piece.insideCount = 0;
      if (rect == whole) continue;
      piece.quad = PartOf(entry.quad, whole, rect);
      piece.cover = Flat(BoundsOf(piece.quad));
    }
  };
  for (int i = 0; i < Count(_entries); ++i) {
    const Entry& entry = _entries[i];
    const int partner = tintOf[i] >= 0 ? tintOf[i] : baseOf[i];
    const std::optional<Rect> whole = partner >= 0 ? UprightOnCanvas(entry.quad) : std::nullopt;
    if (!whole) {
      folded.push_back(entry);
      continue;
    }
    const Entry& base = tintOf[i] >= 0 ? entry : _entries[partner];
    const std::span<const Rect> solid(base.solid.data(), base.solidCount);
    edges = {*whole};
    for (const Rect& rect : solid) {
      std::vector<Rect> left;
      for (const Rect& edge : edges) Subtract(edge, rect, left);
      edges = std::move(left);
    }
    if (tintOf[i] >= 0) {
      const Entry& tint = _entries[partner];
      const size_t first = folded.size();
      for (const Rect& rect : solid) {
        Entry& piece = folded.emplace_back(entry);
        piece.quad = PartOf(entry.quad, *whole, rect);
        piece.cover = Flat(BoundsOf(piece.quad));
        piece.solidCount = 0;
        piece.insideCount = 0;
        piece.isInside = true;
        // Both are cut the same way, so their corners meet exactly.
        const std::array<Vertex, 4> over = PartOf(tint.quad, *whole, rect);
        for (Vertex& below : piece.quad) {
          const auto above = std::ranges::find(over, below.position, &Vertex::position);
          if (above == over.end()) continue;
          below.color = Lerp(below.color, above->color, above->color.a).WithAlpha(1);
        }
      }
      addPieces(entry, *whole, edges);
      // What the base hides, it hides from the first of its pieces on, as they are drawn.
      folded[first].solid = entry.solid;
      folded[first].solidCount = entry.solidCount;
    } else {
      addPieces(entry, *whole, edges);
    }
  }
  _entries = std::move(folded);
}

void CanvasPainter::LeaveOutHidden() {
  std::vector<Rect> hiding;  // by what comes later
  std::vector<Entry> kept;   // from the front
  std::vector<Rect> pieces, next;
  for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
    const std::optional<Rect> whole = entry->renderer ? std::nullopt : UprightOnCanvas(entry->quad);
    if (!whole) {
      kept.push_back(*entry);
    } else {
      // What a clip cuts off need not be shaded only to be thrown away, and then the clip has
      // nothing left to do.
      const std::optional<Rect> shown =
          entry->kind.clip ? Overlap(*whole, *entry->kind.clip) : whole;
      pieces.clear();
      if (shown) pieces.push_back(*shown);
      for (const Rect& hole : hiding) {
        if (Count(pieces) > MOST_PIECES || pieces.empty()) break;
        if (hole.size.x <= 2 * SEAM || hole.size.y <= 2 * SEAM) continue;
        const Rect inside{hole.min + SEAM, hole.size - 2 * SEAM};
        // Most holes lie elsewhere: the pieces never leave what was shown.
        if (!Overlap(*shown, inside)) continue;
        next.clear();
        for (const Rect& piece : pieces) {
          const int before = Count(next);
          Subtract(piece, inside, next);
          const int added = Count(next) - before - 1;
          if (added <= 0) continue;
          // A piece costs the rasteriser about as much as this many pixels: a cut that adds more
          // pieces than it spares pixels is left undone.
          const Rect cut = *Overlap(piece, inside);
          if (cut.size.x * cut.size.y >= added * PIECE_WORTH * *_pixel * *_pixel) continue;
          next.resize(before);
          next.push_back(piece);
        }
        std::swap(pieces, next);
      }
      if (Count(pieces) > MOST_PIECES) pieces = {*shown};
      const auto keep = [&](const Rect& piece, bool isInside) {
        Entry& part = kept.emplace_back(*entry);
        part.kind.clip = std::nullopt;
        if (piece != *whole) {
          part.quad = PartOf(entry->quad, *whole, piece);
          part.cover = Flat(BoundsOf(part.quad));
        }
        if (isInside) {
          for (Vertex& corner : part.quad) corner.normal = VEC_ZERO;
        }
      };
      for (const Rect& piece : pieces) {
        // Within its inside, a shape shows whole, and costs no more than plain colour there.
        std::vector<Rect> outside{piece};
        for (int i = 0; i < entry->insideCount && !entry->isInside; ++i) {
          const std::optional<Rect> inside = Overlap(piece, entry->inside[i]);
          if (!inside || inside->size.x * inside->size.y < LEAST_PLAIN_INSIDE * *_pixel * *_pixel) {
            continue;
          }
          keep(*inside, true);
          next.clear();
          for (const Rect& rest : outside) Subtract(rest, *inside, next);
          outside.swap(next);
        }
        for (const Rect& rest : outside) keep(rest, entry->isInside);
      }
    }
    for (int i = 0; i < entry->solidCount; ++i) Hide(hiding, entry->solid[i]);
  }
  std::ranges::reverse(kept);
  _entries = std::move(kept);
}

}  // namespace Qel

/*
 * Shapes text with HarfBuzz and draws its glyphs with FreeType into one atlas of distances. Shape
 * asks GlyphAt for each glyph, and a glyph seen for the first time goes through Draw, which
 * reserves its place. While the atlas has no pixels, Draw measures the glyph and queues it in
 * _unstored; the first call of Atlas makes the pixels and works through that queue, and from then
 * on Draw stores at once. Load and Render both write to the face's single glyph slot, so what they
 * leave there must be read before the next glyph is loaded.
 */
#include "engine/ui/text/Font.h"

#include <stdexcept>
#include <utility>

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <hb.h>

#include "engine/base/Lists.h"
#include "engine/render/Texture.h"

namespace Qel {
namespace {

constexpr const char* FONT_FILES[] = {
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/TTF/Comfortaa-Bold.ttf",
};

// WHITE_UV points 2 texels in from the left and the top, the middle of this spot, so linear
// filtering there blends opaque texels alone.
constexpr IVec2 OPAQUE_SPOT{4, 4};  // texels

/// Every character keeps a glyph of its own, so that it can be revealed and moved alone.
constexpr hb_feature_t NO_LIGATURES[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

}  // namespace

// Owns the handles of both libraries. FT_Done_FreeType also frees the faces opened from it, which
// is why the face has no release of its own.
struct Font::Libraries {
  ~Libraries() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(shaper);
    FT_Done_FreeType(freeType);
  }

  bool Open(const char* path) {
    if (FT_New_Face(freeType, path, 0, &face) != 0) return false;
    FT_Set_Pixel_Sizes(face, 0, EM_TEXELS);
    hb_blob_t* file = hb_blob_create_from_file(path);
    hb_face_t* tables = hb_face_create(file, 0);
    // No scale is set, so HarfBuzz keeps its default and gives positions in the typeface's own
    // units. Shape relies on this when it divides by units_per_EM.
    shaper = hb_font_create(tables);
    // The shaper holds its own reference to the tables, and they hold one to the file, so these
    // two can be let go here.
    hb_face_destroy(tables);
    hb_blob_destroy(file);
    return true;
  }

  FT_Library freeType = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
};

Font& Font::Get() {
  static Font font;
  return font;
}

Font::Font() : _libraries(std::make_unique<Libraries>()) {
  // none_of stops at the first path that opens, so the order of FONT_FILES is the order of
  // preference.
  if (FT_Init_FreeType(&_libraries->freeType) != 0 ||
      std::ranges::none_of(FONT_FILES, [&](const char* path) { return _libraries->Open(path); })) {
    throw std::runtime_error("Could not open the Comfortaa typeface; install fonts-comfortaa");
  }
  // The spread has to equal the margin that Draw adds to a glyph it only measures, or the reserved
  // places would not match the distances rendered later.
  FT_Property_Set(_libraries->freeType, "bsdf", "spread", &SPREAD_TEXELS);

  // An atlas without pixels is the sign, for Atlas and Draw alike, that nothing has been drawn
  // yet.
  _atlas = Texture::FromBitmap({}, Texture::Filter::Linear);
  // The opaque spot is the first thing placed, at the top left, where WHITE_UV finds it.
  Reserve(OPAQUE_SPOT);
}

Font::~Font() = default;

const std::shared_ptr<Texture>& Font::Atlas() {
  if (!_atlas->Pixels().rgba.empty()) return _atlas;
  _atlas->EditPixels() = {IVec2(ATLAS_SIZE), Bytes(4 * ATLAS_SIZE * ATLAS_SIZE)};
  constexpr uint8_t OPAQUE_ROW[] = {255, 255, 255, 255};
  // With a pitch of 0 the same four alphas are read again for every row of the spot.
  Store({0, 0}, OPAQUE_SPOT, OPAQUE_ROW, 0);
  for (const Unstored& glyph : std::exchange(_unstored, {})) {
    if (!Render(glyph.index)) continue;
    const FT_Bitmap& bitmap = _libraries->face->glyph->bitmap;
    // The place was sized from the plain bitmap plus its margins. Should the distances come out
    // larger, they are cut off here rather than written over a neighbour.
    const IVec2 size = glm::min(IVec2(bitmap.width, bitmap.rows), glyph.size);
    Store(glyph.place, size, bitmap.buffer, bitmap.pitch);
  }
  return _atlas;
}

std::vector<Font::Shaped> Font::Shape(std::u32string_view text) {
  hb_buffer_t* buffer = _libraries->buffer;
  hb_buffer_reset(buffer);
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // The cluster is the index of the code point; it comes back with each glyph and tells which
  // character the glyph belongs to.
  for (int i = 0; i < Count(text); ++i) hb_buffer_add(buffer, text[i], i);
  // At this level HarfBuzz does not merge the clusters of neighbouring characters, so every code
  // point can keep a result of its own.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(_libraries->shaper, buffer, NO_LIGATURES, Count(NO_LIGATURES));

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float unit = 1.0f / _libraries->face->units_per_EM;
  std::vector<Shaped> shaped(text.size());
  // Backward, so that a letter that was taken apart keeps its base rather than its accent.
  for (unsigned i = count; i-- > 0;) {
    // Glyphs of clusters 0, 1, 1 are an example: the last one fills character 1, then the one
    // before it replaces that glyph, while the advances of both add up. A character that no glyph
    // points to stays empty, with no advance.
    Shaped& character = shaped[glyphs[i].cluster];
    character.glyph = GlyphAt(glyphs[i].codepoint);
    // This shifts the copy in the result; the glyph kept in _glyphs stays as it was drawn.
    character.glyph.box.min += Vec2(places[i].x_offset, places[i].y_offset) * unit;
    character.advance += static_cast<float>(places[i].x_advance) * unit;
  }
  return shaped;
}

// An empty result is kept too, so a blank glyph, or one that found no room, is not tried again.
const Font::Glyph& Font::GlyphAt(uint32_t index) {
  const auto [known, isNew] = _glyphs.try_emplace(index);
  if (isNew) known->second = Draw(index);
  return known->second;
}

Font::Glyph Font::Draw(uint32_t index) {
  // Distances take far longer to find than the glyph's own bitmap, so while nothing is drawn a
  // glyph is only measured. Its distances reach SPREAD_TEXELS beyond that bitmap on every side.
  const bool isStoredNow = !_atlas->Pixels().rgba.empty();
  if (isStoredNow ? !Render(index) : !Load(index)) return {};
  const FT_GlyphSlot slot = _libraries->face->glyph;
  // Rendered distances already include the spread, while a plain bitmap does not. A plain bitmap
  // of 30 by 40 thus reserves 50 by 60 texels.
  const int margin = isStoredNow ? 0 : SPREAD_TEXELS;
  const IVec2 size = IVec2(slot->bitmap.width, slot->bitmap.rows) + 2 * margin;
  const std::optional<IVec2> place = Reserve(size);
  if (!place) return {};
  if (isStoredNow) {
    Store(*place, size, slot->bitmap.buffer, slot->bitmap.pitch);
  } else {
    _unstored.push_back({index, *place, size});
  }
  // FreeType gives the top of the bitmap above the baseline, and the box wants its lower left
  // corner. With left 2, top 38 and that same 30 by 40 bitmap, the corner is (2 - 10, 38 + 10 -
  // 60), which is (-8, -12) texels.
  const Vec2 corner(slot->bitmap_left - margin, slot->bitmap_top + margin - size.y);
  // Places count from the top of the atlas and texture coordinates from the bottom, so y is turned
  // over.
  const Vec2 uvCorner(place->x, ATLAS_SIZE - place->y - size.y);
  return {{corner / float{EM_TEXELS}, Vec2(size) / float{EM_TEXELS}},
          {uvCorner / float{ATLAS_SIZE}, Vec2(size) / float{ATLAS_SIZE}}};
}

bool Font::Load(uint32_t index) {
  const FT_GlyphSlot slot = _libraries->face->glyph;
  return FT_Load_Glyph(_libraries->face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0 &&
         slot->bitmap.width != 0;
}

const void* Font::Render(uint32_t index) {
  // Distances are taken from a bitmap: taken from the outline, they break where contours overlap.
  const FT_GlyphSlot slot = _libraries->face->glyph;
  if (!Load(index) || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return nullptr;
  return slot->bitmap.buffer;
}

// Fills the atlas in rows, with one free texel to the right of and below each place so that
// filtering does not mix neighbours. After the 4 by 4 spot, a glyph of 50 by 60 goes to (5, 0),
// and the next row would begin at 61. A failed call takes no place, so a lower glyph may still
// fit.
std::optional<IVec2> Font::Reserve(IVec2 size) {
  if (_nextPlace.x + size.x > ATLAS_SIZE) _nextPlace = {0, _rowsInUse};
  if (_nextPlace.y + size.y > ATLAS_SIZE) return std::nullopt;
  const IVec2 place = std::exchange(_nextPlace, _nextPlace + IVec2(size.x + 1, 0));
  _rowsInUse = std::max(_rowsInUse, place.y + size.y + 1);
  return place;
}

void Font::Store(IVec2 place, IVec2 size, const uint8_t* alphas, int pitch) {
  // The bytes are indexed from the first row of the whole atlas, not from the first edited row.
  Bytes& rgba = _atlas->EditRows(place.y, size.y).rgba;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      uint8_t* texel = &rgba[4 * ((place.y + y) * ATLAS_SIZE + place.x + x)];
      std::fill_n(texel, 3, 255);
      texel[3] = alphas[y * pitch + x];
    }
  }
}

}  // namespace Qel

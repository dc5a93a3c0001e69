/*
 * Turns the items of one DrawList at a time into OpenGL draw calls. Begin() comes first: it
 * settles each item's material and level of detail and parts the opaque from the transparent, and
 * the painting methods then work from what it left. Items that are alike are gathered into
 * instanced calls, and Paint() derives a program and a draw state for each call. While a time
 * limit for new states is set, Paint() draws only what is new or not yet loaded, and passes over
 * states whose rehearsal is still under way or for which no time is left; LiftLimit() ends that.
 */
#include "engine/render/gl/Painter.h"

#include <bit>
#include <map>

#include "engine/base/Lists.h"
#include "engine/model/Surfaces.h"
#include "engine/platform/WallClock.h"
#include "engine/render/NoiseTexture.h"

namespace Qel {
namespace {

using Item = DrawList::Item;

constexpr std::pair<Shader, Feature> SHADER_FEATURES[] = {
    {Shader::Lit, Feature::ShaderLit},
    {Shader::Water, Feature::ShaderWater},
    {Shader::Silhouette, Feature::ShaderSilhouette},
    {Shader::Outline, Feature::ShaderOutline},
    {Shader::Glow, Feature::ShaderGlow},
    {Shader::Blur, Feature::ShaderBlur},
    {Shader::Interface, Feature::ShaderInterface},
};

constexpr std::pair<Pattern, Feature> PATTERN_FEATURES[] = {
    {Pattern::Ground, Feature::PatternGround},   {Pattern::Checks, Feature::PatternChecks},
    {Pattern::Ripples, Feature::PatternRipples}, {Pattern::Bricks, Feature::PatternBricks},
    {Pattern::Planks, Feature::PatternPlanks},
};

Blend BlendOf(const Item& item) {
  const Blend blend = item.material->EffectiveBlend();
  return blend <= Blend::Cutout && item.copy.tint.a < 1 ? Blend::Alpha : blend;
}

// What ignores depth counts as transparent even when its colours are solid, so it stays out of
// _opaque and writes no depth.
bool IsTransparent(const Item& item) {
  return BlendOf(item) > Blend::Cutout || !item.material->testsDepth;
}

bool HasBlendShape(const Item& item) { return item.mesh && !item.mesh->blendShape.empty(); }
// A matrix with a negative determinant turns the winding of triangles around. SetState() makes up
// for that, and Gather() never mixes the two kinds in one call.
bool IsMirrored(const Item& item) { return glm::determinant(glm::mat3(item.copy.matrix)) < 0; }
bool IsTwoSided(const Item& item) {
  return !item.mesh || item.material->isTwoSided || Painter::IsWater(&item);
}

/// Depths do not depend on colours, so in a depth pass the materials that only colour an opaque
/// surface stand in for one another. Null for those.
const Material* DepthMaterial(const Item& item) {
  const Material& material = *item.material;
  const bool onlyColours = material.shader == Shader::Lit && BlendOf(item) == Blend::Opaque &&
                           material.testsDepth && !IsTwoSided(item) && material.wind == 0 &&
                           material.offset == 0;
  return onlyColours ? nullptr : &material;
}

/// Items that agree in this can be copies within one call.
auto Likeness(const Item& item, bool isDepthPass) {
  // Serves both as sort key and as test for sharing a call. Tints may differ within a call,
  // because each Instance carries its own, but not in whether they are see-through, since that
  // changes the blending. The blend weight and the light are uniforms, so they have to agree.
  return std::tuple(item.mesh.get(), item.run.firstIndex,
                    isDepthPass ? DepthMaterial(item) : item.material, item.space,
                    item.copy.blendWeight, item.copy.tint.a < 1,
                    isDepthPass ? DrawList::OPEN_AIR : item.light);
}

// The distance plus half the diagonal of the bounds: an item at 10 with extents of (3, 4, 0)
// reaches to 15.
float FarthestReach(const Item& item) {
  return item.distance +
         (item.mesh ? Length(item.mesh->bounds.Transformed(item.copy.matrix).extents) : 0);
}

void SetBlending(Blend blend) {
  SetSwitch(GL_BLEND, blend > Blend::Cutout);
  if (blend == Blend::Additive) {
    // The last two factors leave the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else if (blend == Blend::Multiply) {
    // A source colour of 0.5 with alpha 1 turns 0.8 into 0.4, and a source of 0 with alpha 0
    // leaves it at 0.8. That holds only for colours already multiplied by their alpha, which is
    // why FeaturesOf() adds Premultiplied for this blend.
    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  } else if (blend == Blend::Premultiplied) {
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    // Alpha builds up as coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void SetState(const Item& item, bool isOverlay) {
  const Material& material = *item.material;
  SetBlending(BlendOf(item));
  // In an overlay the flat items go by their order alone, while models still need depth to hide
  // their own far sides.
  SetSwitch(GL_DEPTH_TEST, material.testsDepth && (item.mesh || !isOverlay));
  // A silhouette shows only where something nearer has already been drawn.
  glDepthFunc(material.shader == Shader::Silhouette ? GL_GREATER : GL_LEQUAL);
  glDepthMask(!IsTransparent(item));
  SetSwitch(GL_CULL_FACE, !IsTwoSided(item));
  // An outline keeps the faces that point away from the eye, and drops those in front.
  glCullFace(material.shader == Shader::Outline ? GL_FRONT : GL_BACK);
  glFrontFace(IsMirrored(item) ? GL_CCW : GL_CW);
}

/// A line for each, the same in every game of one version.
template <class State>
std::string LineOf(const State& state) {
  // Joins the parts of the state as numbers, such as "surface 5 1 0 1 0 -1 0 0" for an item
  // without a texture. The order of the parts and the values of their enums thus belong to the key
  // under which drawn states are kept.
  return std::apply(
      [](const auto&... parts) {
        std::string name = "surface";
        ((name += ' ' + std::to_string(static_cast<int64_t>(parts))), ...);
        return name;
      },
      state);
}

}  // namespace

Painter::Painter() {
  const Bitmap noise = MakeNoise();
  // The upload, the mipmaps and the sampling below all act on the texture bound here.
  BindTexture(TextureUnit::Noise, _noise);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, noise.size.x, noise.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               noise.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT);
  // One copy with an identity matrix, for joined meshes, whose vertices are already in their
  // places.
  Upload(GL_ARRAY_BUFFER, _inPlace, std::vector{Instance(Mat4(1), Color())}, GL_STATIC_DRAW);
}

// Begin() does not reset the statistics, so they add up over all lists painted since this was
// called.
void Painter::BeginFrame() {
  _details.DropOrphans();
  _meshes.DropOrphans();
  _textures.DropOrphans();
  _statistics = {};
}

FrameStatistics Painter::Statistics() const {
  return {_statistics.drawCalls, _statistics.triangles, _meshes.Count() + _textures.Count(),
          _statistics.newStates};
}

// Keeps pointers to the list and its items, so the list must stay alive and unchanged until its
// painting is done. It also writes to the items: their material, mesh and run may be replaced.
void Painter::Begin(DrawList& list, Features lighting, Tolerance tolerance) {
  _list = &list;
  _lighting = lighting;
  _opaque.clear();
  _transparent.clear();
  std::vector<std::pair<MeshDetail*, float>> blurs;
  std::vector<Item*> blurred;
  _alike.clear();
  _distinct.clear();
  for (Item& item : list.Items()) {
    // Likeness() compares materials by address, so equal ones have to become the same one before
    // any sorting.
    item.material = Alike(item.material);
    const float blur = Blur(item, tolerance);
    if (const CoarseForm* form = CoarseFormWithin(item, blur)) {
      // A form without a mesh, or without this submesh, means that nothing is to be seen at this
      // blur, and the item joins neither list.
      if (!form->mesh || !HasIndex(form->mesh->submeshes, item.submesh)) continue;
      item.mesh = form->mesh;
      item.run = form->mesh->submeshes[item.submesh];
      if (item.run.indexCount == 0) continue;
    } else if (blur > 0 && MakesOwnForms(item) && tolerance.makesForms) {
      // These pointers are kept while later items may add entries to _details, so its entries must
      // stay where they are. Both lists grow together, so that one index fits both.
      blurs.emplace_back(&_details[item.mesh], blur);
      blurred.push_back(&item);
    } else if (blur > 0 && MakesOwnForms(item)) {
      if (auto coarse = _details[item.mesh].Made(blur)) {
        // Read before the move below, which empties `coarse`.
        item.run = coarse->submeshes[item.submesh];
        item.mesh = std::move(coarse);
      }
    }
    (IsTransparent(item) ? _transparent : _opaque).push_back(&item);
  }
  // All the forms are asked for together, before the loop fetches them one by one. An item that
  // gets none keeps its full mesh.
  MeshDetail::MakeAhead(blurs);
  for (size_t i = 0; i < blurred.size(); ++i) {
    if (auto coarse = blurs[i].first->Within(blurs[i].second)) {
      blurred[i]->run = coarse->submeshes[blurred[i]->submesh];
      blurred[i]->mesh = std::move(coarse);
    }
  }
  // Paint() draws items without a mesh from this one buffer, so the geometry of an earlier list is
  // gone from here on.
  if (!list.Indices().empty()) _handedIn.Fill(list.Vertices(), list.Indices(), GL_STREAM_DRAW);
}

// Returns the first material met that equals this one: of three equal ones A, B and C, all yield
// A. Only those with the same texture are compared, and each address only once for a list, as
// Begin() clears both maps.
const Material* Painter::Alike(const Material* material) {
  const auto [known, isNew] = _alike.try_emplace(material, material);
  if (!isNew) return known->second;
  std::vector<const Material*>& kin = _distinct[material->texture.get()];
  for (const Material* other : kin) {
    if (*other == *material) return known->second = other;
  }
  kin.push_back(material);
  return material;
}

bool Painter::IsWater(const Item* item) { return item->material->shader == Shader::Water; }

bool Painter::MakesOwnForms(const Item& item) {
  // Drawing vertices together would tear a picture.
  return !item.texture && item.copy.blendWeight == 0 && !IsTransparent(item);
}

// Picks the coarsest form whose blur is still allowed: of 0.1, 0.3 and 0.8 with 0.5 allowed, the
// one of 0.3. Of equal ones the first wins, and null means that none fits.
const CoarseForm* Painter::CoarseFormWithin(const Item& item, float blur) {
  const CoarseForm* chosen = nullptr;
  if (blur <= 0) return chosen;
  for (const CoarseForm& form : item.copy.coarseForms) {
    // A form without the blend shape would stop a mouth in mid-word.
    const bool keepsShape =
        !form.mesh || item.copy.blendWeight == 0 || !form.mesh->blendShape.empty();
    if (form.blur <= blur && keepsShape && (!chosen || form.blur > chosen->blur)) chosen = &form;
  }
  return chosen;
}

// The error that may go unnoticed, in the mesh's own units; 0 asks for the full mesh. With a
// length of 0.02, 0.001 per distance and a distance of 50, the world allows 0.05, and a mesh
// scaled by 2 then gets 0.025.
float Painter::Blur(const Item& item, Tolerance tolerance) const {
  if (!item.mesh) return 0;
  const Mat4& matrix = item.copy.matrix;
  const Vec3 eye = tolerance.eye.value_or(_list->GetView().position);
  const float distance = Distance(item.mesh->bounds.Transformed(matrix).ClosestPoint(eye), eye);
  // The columns' lengths are the scales along the axes. The largest counts, so that the error
  // stays within bounds along each of them.
  const float scale = std::sqrt(std::max(
      {SqrLength(Vec3(matrix[0])), SqrLength(Vec3(matrix[1])), SqrLength(Vec3(matrix[2]))}));
  const float length = std::max(tolerance.length, tolerance.perDistance * distance);
  return length <= 0 || scale <= 0 ? 0 : length / scale;
}

void Painter::PaintDepth() {
  // This changes _opaque itself: a PaintOpaque() that follows draws no outlines until Begin() has
  // filled the list again.
  std::erase_if(_opaque,
                [](const Item* item) { return item->material->shader == Shader::Outline; });
  PaintUnordered(_opaque, Pass::Depth);
}

void Painter::PaintOpaque(Stillness which) {
  if (which == Stillness::Any) return PaintUnordered(_opaque, Pass::World);
  std::vector<const Item*> items;
  for (const Item* item : _opaque) {
    if (item->isStill == (which == Stillness::Still)) items.push_back(item);
  }
  PaintUnordered(std::move(items), Pass::World);
}

void Painter::PaintUnordered(std::vector<const Item*> items, Pass pass) {
  // Gather() merges neighbours only, so alike items have to stand together first, the nearest
  // leading each group.
  std::ranges::stable_sort(items, {}, [&](const Item* item) {
    return std::pair(Likeness(*item, pass == Pass::Depth), item->distance);
  });
  // Near and small before far and large, so that few pixels are shaded only to be covered.
  std::vector<Call> calls = Gather(items, pass);
  // Calls can change places freely, since each carries the index of its first instance in the
  // buffer that Gather() has filled. The items must keep their order, because Joined() looks up
  // matrices by that same index.
  std::ranges::stable_sort(calls, {}, [](const Call& call) { return FarthestReach(*call.item); });
  if (pass == Pass::Depth) calls = Joined(std::move(calls), items);
  for (const Call& call : calls) {
    Paint(call, pass);
    HandOver();
  }
}

std::vector<Painter::Call> Painter::Joined(std::vector<Call> calls,
                                           const std::vector<const Item*>& items) {
  // Enough that most small things join, few enough that moving them here costs little.
  constexpr uint32_t MOST_JOINED_TRIANGLES = 1024;
  // Null from DepthMaterial() means that the material makes no difference to depth. A run of 900
  // indices is 300 triangles, so three copies may join and four may not.
  const auto isJoinable = [&](const Call& call) {
    const Item& item = *call.item;
    return item.mesh && !DepthMaterial(item) && item.copy.blendWeight == 0 &&
           item.copy.tint.a >= 1 && !_list->SpaceOf(item).clip &&
           item.run.indexCount / 3 * call.instanceCount <= MOST_JOINED_TRIANGLES;
  };
  // Those that need the same program, by the first of them.
  std::map<uint64_t, std::vector<size_t>> kinds;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (isJoinable(calls[i])) kinds[FeaturesOf(*calls[i].item, Pass::Depth).bits].push_back(i);
  }
  // A kind with a single call gains nothing from being copied.
  std::erase_if(kinds, [](const auto& kind) { return kind.second.size() < 2; });
  if (kinds.empty()) return calls;

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  _joinedItems.clear();
  // The calls point into this list, so it must not move as it grows. They stay valid only until
  // the next Joined() clears it.
  _joinedItems.reserve(kinds.size());
  std::vector<bool> isTaken(calls.size());
  for (const auto& [bits, members] : kinds) {
    const uint32_t firstIndex = Count(indices);
    for (const size_t member : members) {
      const Call& call = calls[member];
      const Mesh& mesh = *call.item->mesh;
      const Mesh::Submesh run = call.item->run;
      // A submesh may use a small part of the mesh's vertices, so only those from its lowest to
      // its highest index are copied.
      const auto [lowest, highest] =
          std::ranges::minmax(std::span(mesh.indices).subspan(run.firstIndex, run.indexCount));
      for (int copy = 0; copy < call.instanceCount; ++copy) {
        const Transformer place(items[call.firstInstance + copy]->copy.matrix);
        // May wrap below zero, and comes right again when an index is added: with no vertices yet
        // and a lowest index of 40, index 42 becomes 2.
        const uint32_t offset = Count(vertices) - lowest;
        for (uint32_t i = lowest; i <= highest; ++i) vertices.push_back(place(mesh.vertices[i]));
        for (uint32_t i = 0; i < run.indexCount; ++i) {
          // The joined mesh is drawn with an unmirrored matrix, so the corners of a mirrored copy
          // go in backwards, (a, b, c) as (c, b, a), to keep their front in front.
          const uint32_t corner = place.IsMirrored() ? run.indexCount - 1 - i : i;
          indices.push_back(offset + mesh.indices[run.firstIndex + corner]);
        }
      }
      isTaken[member] = true;
    }
    // The first member lends its material, which needs the same program as the others'. What
    // belonged to its own copy is cleared, since its matrix is already in the vertices.
    Item joined = *calls[members.front()].item;
    joined.texture = nullptr;
    joined.run = {firstIndex, Count(indices) - firstIndex};
    joined.copy = {};
    _joinedItems.push_back(std::move(joined));
    // The joined call takes the place of the first member, the nearest by the order of the calls,
    // and the other members drop out.
    calls[members.front()] = {&_joinedItems.back(), 0, 1, &_joined};
    isTaken[members.front()] = false;
  }
  _joined.Fill(vertices, indices, GL_STREAM_DRAW);
  std::vector<Call> kept;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (!isTaken[i]) kept.push_back(calls[i]);
  }
  return kept;
}

// Paints all items in the order of the list, without sorting, so that later ones cover earlier
// ones.
void Painter::PaintOverlay(bool clearsDepth) {
  std::vector<const Item*> items;
  for (const Item& item : _list->Items()) items.push_back(&item);
  // Each run of models among the flat interface gets a depth buffer of its own. It is cleared only
  // where the run stands: a list of tiles holds a model on every tile, and a clear of the whole
  // screen for each of them costs far more than the models.
  std::vector<Bounds> runs;
  bool followsMesh = false;
  for (const Item* item : items) {
    const bool isMesh = item->mesh != nullptr;
    // A panel, two models, a panel and a model make two runs, the first with bounds around both of
    // its models.
    if (isMesh) {
      const Bounds cover = item->mesh->bounds.Transformed(item->copy.matrix);
      if (followsMesh) {
        runs.back().Encapsulate(cover);
      } else {
        runs.push_back(cover);
      }
    }
    followsMesh = isMesh;
  }
  followsMesh = false;
  size_t run = 0;
  // A change between flat and model always starts a new call, because the mesh is part of
  // Likeness(). The calls therefore meet the runs in the order in which they were collected.
  for (const Call& call : Gather(items, Pass::Overlay)) {
    const bool isMesh = call.item->mesh != nullptr;
    if (!std::exchange(followsMesh, isMesh) && isMesh && clearsDepth) {
      ClearDepthUnder(runs.at(run++));
    }
    Paint(call, Pass::Overlay);
  }
}

void Painter::ClearDepthUnder(const Bounds& cover) {
  constexpr int MARGIN = 2;  // pixels, for rounding
  // Reads the bounds as pixels: 10.4 to 20.2 becomes 8 to 23. The size is held at 0 or more, since
  // glScissor refuses negative ones.
  const glm::ivec2 low = glm::ivec2(glm::floor(Vec2(cover.Min()))) - MARGIN;
  const glm::ivec2 high = glm::ivec2(glm::ceil(Vec2(cover.Max()))) + MARGIN;
  SetSwitch(GL_SCISSOR_TEST, true);
  glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
  // glClear leaves depth alone while its mask is off, as a transparent item painted before may
  // have left it.
  glDepthMask(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  SetSwitch(GL_SCISSOR_TEST, false);
}

// Fills the rectangles with the nearest depth, so that whatever is painted later with the usual
// depth test fails there and costs no shading.
void Painter::HideUnder(std::span<const Rect> covers) {
  if (covers.empty()) return;
  SetSwitch(GL_SCISSOR_TEST, true);
  glDepthMask(true);
  glClearDepthf(0);  // nearer than anything can be
  for (const Rect& cover : covers) {
    // Rounded inward, so that no pixel that shows is lost.
    const glm::ivec2 low(glm::ceil(cover.min)), high(glm::floor(cover.Max()));
    glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The clearing value is shared by every later clear of depth, so it has to go back to the far
  // end.
  glClearDepthf(1);
  SetSwitch(GL_SCISSOR_TEST, false);
}

void Painter::PaintSky(const Material& sky) {
  // The stars have a variant of the program to themselves, so a sky without any does not pay for
  // them.
  Program& program = _programs.Use("sky", Features().Add(Feature::Stars, sky.stars > 0));
  program.Set("color", sky.color);
  program.Set("secondColor", sky.secondColor);
  program.Set("cloudColor", sky.cloudColor);
  program.Set("cover", Vec2(sky.clouds, sky.stars));
  program.Set("rotation", sky.rotation * DEG_TO_RAD);
  CoverScreen(/*onlyBackground=*/true);
}

// Draws two triangles without any vertex data, so the program has to place the corners by their
// number. The caller puts that program in use and sets its uniforms beforehand.
void Painter::CoverRectangle() {
  SetBlending(Blend::Opaque);
  SetSwitch(GL_CULL_FACE, false);
  SetSwitch(GL_DEPTH_TEST, false);
  glDepthMask(false);
  glBindVertexArray(_noVertices);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++_statistics.drawCalls;
  _statistics.triangles += 2;
}

// Sends the commands so far on their way without waiting for them, at most once in each interval,
// so that the card can begin while later calls are still being prepared.
void Painter::HandOver() {
  if (!_handsOverOften) return;
  const double now = WallClock::Monotonic();
  if (now < _handedOverAt + HAND_OVER_INTERVAL) return;
  glFlush();
  _handedOverAt = now;
}

void Painter::CoverScreen(bool onlyBackground) {
  SetBlending(Blend::Opaque);
  SetSwitch(GL_CULL_FACE, false);
  // With the test on, the triangle stays behind whatever nearer things have been drawn; with it
  // off, it covers them.
  SetSwitch(GL_DEPTH_TEST, onlyBackground);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(false);
  glBindVertexArray(_noVertices);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_statistics.drawCalls;
  ++_statistics.triangles;
}

// Keeps the order of the items and merges only neighbours: A, A, B, A gives three calls, with
// first instances 0, 2 and 3. It overwrites the instance buffer, so calls from an earlier Gather()
// can no longer be painted.
std::vector<Painter::Call> Painter::Gather(const std::vector<const Item*>& items, Pass pass) {
  std::vector<Call> calls;
  std::vector<Instance> instances;
  for (const Item* item : items) {
    const Item* last = calls.empty() ? nullptr : calls.back().item;
    if (last && Likeness(*last, pass == Pass::Depth) == Likeness(*item, pass == Pass::Depth) &&
        IsMirrored(*last) == IsMirrored(*item)) {
      ++calls.back().instanceCount;
    } else {
      calls.push_back({item, Count(instances), 1});
    }
    instances.emplace_back(item->copy.matrix, item->copy.tint);
  }
  Upload(GL_ARRAY_BUFFER, _instances, instances, GL_STREAM_DRAW);
  return calls;
}

void Painter::Paint(const Call& call, Pass pass) {
  const Item& item = *call.item;
  const Features features = FeaturesOf(item, pass);
  const auto state = StateOf(item, pass, features);
  const bool isNew = !_drawnStates.contains(state);
  if (_newStateTimeLeft) {
    // Only what is new is worth drawing where nobody sees.
    const bool isResident = (call.joined || !item.mesh || _meshes.Has(item.mesh)) &&
                            (!item.texture || _textures.Has(item.texture));
    // A known state is still drawn when its mesh or texture is missing, because drawing is what
    // loads them.
    if (!isNew && isResident) return;
    // The rehearsal is asked about first, so that it gets started even when no time is left.
    if (isNew && (AwaitsRehearsal(item, pass, features, state) || *_newStateTimeLeft <= 0)) {
      _hasPassedOver = true;
      return;
    }
  }
  const double start = isNew ? WallClock::Monotonic() : 0;
  SetUniforms(_programs.Use("surface", features, CopyFor(state)), item);
  SetState(item, pass == Pass::Overlay);
  if (call.joined) {
    call.joined->Draw(item.run, _inPlace, 0, 1);
  } else {
    const GpuMesh& mesh = item.mesh ? _meshes[item.mesh] : _handedIn;
    mesh.Draw(item.run, _instances, call.firstInstance, call.instanceCount);
  }
  if (isNew) {
    // Read right after the draw, while its state is still set. Under a time limit
    // AwaitsRehearsal() may already have seen to the twins. No sources are given, as each twin
    // brings its own.
    if (!_newStateTimeLeft && ReadyRehearsals()) {
      if (std::optional<Rehearsal> drawn = Rehearsal::Read("surface", {}, HasBlendShape(item))) {
        ForeseeTwins(*drawn, features, state);
      }
    }
    _drawnStates.insert(state);
    _programs.KeepDrawn(LineOf(state));
    ++_statistics.newStates;
    // Time is checked before a draw and not during it, so one slow state may take the rest below
    // zero: 0.004 less 0.010 leaves -0.006, and further new states wait.
    if (_newStateTimeLeft) *_newStateTimeLeft -= WallClock::Monotonic() - start;
  }
  ++_statistics.drawCalls;
  _statistics.triangles += static_cast<int>(item.run.indexCount / 3) * call.instanceCount;
}

// True while the state is still being rehearsed elsewhere. It is false once that is done, and also
// where no rehearsal is possible, so that the caller then draws it directly. Needs a time limit to
// be set, since it charges its own work to it.
bool Painter::AwaitsRehearsal(const Item& item, Pass pass, Features features,
                              const DrawState& state) {
  if (const auto found = _rehearsed.find(state); found != _rehearsed.end()) {
    return found->second && !found->second->isDone.load(std::memory_order_acquire);
  }
  // What an earlier game drew, the driver kept compiled, and takes up at once.
  if (_programs.HasDrawn(LineOf(state)) || !ReadyRehearsals()) return false;
  // The state is read as the draw would set it, with the program left out: the rehearsal compiles
  // its own.
  const double start = WallClock::Monotonic();
  // Sampling is part of the state that is read below, so the texture has to be bound first.
  if (item.texture) {
    Resident(item.texture).Bind(*item.texture, TextureUnit::Picture, item.material->repeats);
  }
  SetState(item, pass == Pass::Overlay);
  std::optional<Rehearsal> rehearsal =
      Rehearsal::Read("surface", Program::SourcesOf("surface", features),
                      item.mesh && !item.mesh->blendShape.empty());
  // The entry stays null if the state cannot be read, so that the next call finds it and does not
  // try again.
  auto& outcome = _rehearsed[state];
  if (rehearsal) {
    ForeseeTwins(*rehearsal, features, state);
    outcome = _rehearsals->Rehearse(std::move(*rehearsal));
  }
  *_newStateTimeLeft -= WallClock::Monotonic() - start;
  return outcome != nullptr;
}

// Ends the time limit and sends off the rehearsals held back during it. Returns true if nothing
// has been passed over since the last call.
bool Painter::LiftLimit() {
  _newStateTimeLeft.reset();
  for (Rehearsal& rehearsal : _foreseenLater) _rehearsals->Foresee(std::move(rehearsal));
  _foreseenLater.clear();
  return !std::exchange(_hasPassedOver, false);
}

// Gives each state a copy of the program to itself, numbered within its features: the first state
// with these features gets 0, the second 1, and each keeps its number. Without rehearsals all
// states share copy 0.
int Painter::CopyFor(const DrawState& state) {
  if (!_mayRehearse) return 0;
  const auto [found, isNew] = _copies.try_emplace(state, 0);
  if (isNew) found->second = _copiesOfFeatures[std::get<0>(state)]++;
  return found->second;
}

Rehearsals* Painter::ReadyRehearsals() {
  // About as many as a scene meets at once, while the playing thread and the driver's own keep
  // theirs.
  constexpr int MOST_THREADS = 8, KEPT_THREADS = 3;
  // Started at the first need. A failed start switches rehearsing off for good, so it is not tried
  // again at every draw.
  if (_mayRehearse && !_rehearsals) {
    // Twelve hardware threads give 9, cut to 8, and six give 3. An unknown number is reported as 0
    // and gives -3, raised to 1.
    const int threads = static_cast<int>(std::thread::hardware_concurrency()) - KEPT_THREADS;
    _rehearsals = Rehearsals::Start(std::clamp(threads, 1, MOST_THREADS));
    _mayRehearse = _rehearsals != nullptr;
  }
  return _rehearsals.get();
}

// Prepares the states that this one may soon turn into, when lamps come or go or a blend shape
// starts or stops: up to three, for either change and for both.
void Painter::ForeseeTwins(const Rehearsal& rehearsal, Features features, const DrawState& state) {
  const uint64_t lamps = Features().Add(Feature::Lamps).bits;
  const uint64_t shaped = Features().Add(Feature::BlendShape).bits;
  const bool isLit = features.Has(Feature::ShaderLit) || features.Has(Feature::ShaderWater);
  for (const uint64_t change : {lamps, shaped, lamps | shaped}) {
    // Only lit surfaces and water take on the lighting's features, and only a mesh with a blend
    // shape can begin to use one.
    if ((change & lamps && !isLit) || (change & shaped && !rehearsal.state.hasBlendShape)) continue;
    Features twin = features;
    // Flips the feature, so that a state with lamps foresees the one without, and the other way
    // round.
    twin.bits ^= change;
    DrawState twinState = state;
    std::get<0>(twinState) = twin.bits;
    // The insertion also marks the twin as foreseen, so it is handed on once at most.
    if (_drawnStates.contains(twinState) || _rehearsed.contains(twinState) ||
        !_foreseen.insert(twinState).second || _programs.HasDrawn(LineOf(twinState))) {
      continue;
    }
    Rehearsal twinRehearsal = rehearsal;
    twinRehearsal.sources = Program::SourcesOf("surface", twin);
    // Behind the card, after whatever the pictures there need.
    if (_newStateTimeLeft) {
      _foreseenLater.push_back(std::move(twinRehearsal));
    } else {
      _rehearsals->Foresee(std::move(twinRehearsal));
    }
  }
}

Painter::DrawState Painter::StateOf(const Item& item, Pass pass, Features features) {
  // A software driver compiles a program again for each way of blending, testing depth and
  // sampling that it meets, and samples a texture another way along each side that is a power of
  // two: two textures that differ in that are drawn in two states, whatever else they share.
  const Material& material = *item.material;
  const Texture* texture = item.texture.get();
  const IVec2 size = texture ? texture->Size() : IVec2(0);
  // One bit for each side: 256 by 100 gives 1, 100 by 256 gives 2, 256 by 256 gives 3, and no
  // texture 0.
  const int powersOfTwo = (std::has_single_bit(static_cast<unsigned>(size.x)) ? 1 : 0) |
                          (std::has_single_bit(static_cast<unsigned>(size.y)) ? 2 : 0);
  return std::tuple(features.bits, pass, BlendOf(item), material.testsDepth,
                    material.shader == Shader::Silhouette,
                    texture ? static_cast<int>(texture->GetFilter()) : -1,
                    texture && material.repeats, powersOfTwo);
}

// Chooses the program's variant. A depth pass stops early, without light or pattern, and takes the
// texture only where its clear parts cut holes.
Features Painter::FeaturesOf(const Item& item, Pass pass) const {
  const Material& material = *item.material;
  const Blend blend = BlendOf(item);
  Features features;
  features.Add(Feature::Wind, material.wind != 0)
      .Add(Feature::BlendShape, item.copy.blendWeight != 0)
      .Add(Feature::FadesNearEye, material.fadesNearEye)
      .Add(Feature::Cutout, blend == Blend::Cutout)
      .Add(Feature::Textured, item.texture && (pass != Pass::Depth || blend == Blend::Cutout));
  if (pass == Pass::Depth) return features.Add(Feature::DepthOnly);

  for (const auto& [shader, feature] : SHADER_FEATURES) {
    features.Add(feature, material.shader == shader);
  }
  if (material.shader == Shader::Lit || material.shader == Shader::Water) {
    // The features that Begin() was given for the whole list apply to these two shaders alone.
    features.bits |= _lighting.bits;
    features.Add(Feature::LightProbes, item.light != DrawList::OPEN_AIR);
    features.Add(Feature::Glossy, material.gloss > 0)
        .Add(Feature::TwoSided, IsTwoSided(item))
        .Add(Feature::Patterned, material.pattern != Pattern::None);
    for (const auto& [pattern, feature] : PATTERN_FEATURES) {
      features.Add(feature, material.pattern == pattern);
    }
  }
  return features.Add(Feature::Clipped, _list->SpaceOf(item).clip.has_value())
      .Add(Feature::Solid, blend <= Blend::Cutout)
      .Add(Feature::FadesInFog, blend == Blend::Additive || blend == Blend::Multiply)
      .Add(Feature::Premultiplied, blend == Blend::Multiply);
}

void Painter::SetUniforms(Program& program, const Item& item) {
  const Material& material = *item.material;
  // The two alphas multiply: 0.8 and 0.5 give 0.4.
  program.Set("color", material.color.WithAlpha(material.color.a * material.alpha));
  program.Set("secondColor", material.secondColor);
  // The alpha of the emission carries the fog switch, as 1 or 0.
  program.Set("emission", material.emission.WithAlpha(material.hasFog));
  program.Set("textureFrame",
              Vec4(material.textureScale, material.textureOffset + Vec2(material.offsetVector)));
  program.Set("motion",
              Vec4(material.offset, material.wind, material.windTime, item.copy.blendWeight));
  program.Set("finish", Vec4(material.rim, material.gloss, 1 / material.patternSize,
                             material.patternStrength));

  // The rectangle is given in the space's own plane, so the program also gets the way back from
  // the world into it.
  if (const DrawList::Space& space = _list->SpaceOf(item); space.clip) {
    program.Set("worldToClipSpace", glm::inverse(space.toWorld));
    program.Set("clipRect", Vec4(space.clip->min, space.clip->Max()));
  }
  if (item.light != DrawList::OPEN_AIR) {
    const ProbeLight& light = _list->Lights()[item.light];
    program.Set("probeAmbient", light.ambient);
    program.Set("probeSunlight", light.sunlight);
  }
  if (item.texture) {
    // Binding also sends the card whatever has changed in the texture since it was last bound.
    Resident(item.texture).Bind(*item.texture, TextureUnit::Picture, material.repeats);
  }
}

}  // namespace Qel

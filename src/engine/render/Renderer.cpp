/*
 * Draws a mesh with a material for each submesh, and keeps track of whether it has stayed
 * unchanged long enough to count as still. Setters pass through NoteChange, which marks the cached
 * bounds stale and records when the change came. OnEnable starts the settling period against which
 * IsStill and NoteChange measure. Code that writes the fields directly must call NoteChange
 * itself, or the bounds and the stillness will be out of date.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Lists.h"
#include "engine/render/DrawList.h"
#include "engine/render/Roster.h"
#include "engine/world/Scene.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// Weights are given in percent: 50 reaches the draw list as 0.5.
constexpr float FULL_BLEND_SHAPE_WEIGHT = 100;

}  // namespace

void Renderer::Describe(Type<Renderer>& type) {
  type.Field("mesh", &Renderer::mesh)
      .Field("material", &Renderer::material)
      .Field("materials", &Renderer::materials)
      .Field("tint", &Renderer::tint)
      .Field("blendShapeWeight", &Renderer::blendShapeWeight)
      .Field("castsShadows", &Renderer::castsShadows)
      .Field("coarseForms", &Renderer::coarseForms)
      .Field("usesLightProbes", &Renderer::usesLightProbes)
      .Field("probeAnchor", &Renderer::probeAnchor);
}

void Renderer::SetMesh(std::shared_ptr<const Mesh> newMesh) {
  mesh = std::move(newMesh);
  NoteChange();
}

int Renderer::MaterialCount() const {
  return std::max({1, Count(materials), mesh ? Count(mesh->submeshes) : 0});
}

const std::shared_ptr<Material>& Renderer::SharedMaterial(int slot) const {
  // An empty or missing slot falls back: slot 0 to `material`, then to the default, and the others
  // straight to the default.
  if (HasIndex(materials, slot) && materials[slot]) return materials[slot];
  return slot == 0 && material ? material : Material::Default();
}

void Renderer::SetMaterial(std::shared_ptr<Material> newMaterial, int slot) {
  if (slot >= Count(materials)) materials.resize(slot + 1);
  materials.at(slot) = std::move(newMaterial);
  // Otherwise setting slot 0 to null would bring the old `material` back through SharedMaterial.
  if (slot == 0) material = nullptr;
  // Lets go of copies that no slot uses any longer.
  std::erase_if(_ownMaterials, [&](const auto& own) { return !Contains(materials, own); });
  NoteChange();
}

const std::shared_ptr<Material>& Renderer::OwnMaterial(int slot) {
  // The copy is made at the first call only; later calls find it in _ownMaterials. Changing it
  // leaves other users of the shared material alone.
  if (!Contains(_ownMaterials, SharedMaterial(slot))) {
    SetMaterial(std::make_shared<Material>(*SharedMaterial(slot)), slot);
    _ownMaterials.push_back(materials[slot]);
  }
  return materials[slot];
}

void Renderer::SetTint(Color newTint) {
  // Setting the same tint again is no change, so doing so each frame does not make the renderer
  // restless.
  if (std::exchange(tint, newTint) != newTint) NoteChange();
}

void Renderer::SetBlendShapeWeight(float weight) {
  blendShapeWeight = weight;
  NoteChange();
}

void Renderer::SetCastsShadows(bool casts) {
  castsShadows = casts;
  NoteChange();
}

void Renderer::AddCoarseForm(CoarseForm form) {
  coarseForms.push_back(std::move(form));
  NoteChange();
}

void Renderer::SetUsesLightProbes(bool uses) {
  usesLightProbes = uses;
  NoteChange();
}

void Renderer::SetProbeAnchor(Object* anchor) {
  probeAnchor = anchor;
  NoteChange();
}

ProbeLight Renderer::SampleLightProbes() const {
  if (!usesLightProbes || !probeAnchor) return {};
  return LightProbe::Sample(probeAnchor->Position());
}

void Renderer::FindOwner() {
  const auto* owner = GetObject().GetInParents<IRendererOwner>();
  const bool isDrawnByOwner = owner && owner->DrawsRenderers();
  // Only a different answer counts as a change, so this may be called repeatedly without
  // unsettling the renderer.
  if (std::exchange(_isDrawnByOwner, isDrawnByOwner) != isDrawnByOwner) NoteChange();
}

Bounds Renderer::WorldBounds() const {
  // Nobody tells a renderer that is off that it has moved.
  if (_areBoundsStale || !IsActiveAndEnabled()) {
    _bounds = (mesh ? mesh->bounds : Bounds{}).Transformed(GetObject().Matrix());
    _areBoundsStale = false;
  }
  return _bounds;
}

void Renderer::Draw(DrawList& list) {
  if (!_isDrawnByOwner && !_isBatched) DrawAt(list, GetObject().Matrix(), SampleLightProbes());
}

void Renderer::DrawAt(DrawList& list, const Mat4& matrix, const ProbeLight& light) const {
  if (!mesh) return;
  const DrawList::MeshCopy copy{matrix, tint, blendShapeWeight / FULL_BLEND_SHAPE_WEIGHT, light,
                                coarseForms};
  // Goes by submeshes, so materials in slots beyond them are not drawn, though MaterialCount
  // includes them.
  for (int slot = 0; slot < Count(mesh->submeshes); ++slot) {
    list.AddMesh(mesh, slot, *SharedMaterial(slot), copy);
  }
}

void Renderer::OnEnable() {
  Drawable::OnEnable();
  Roster<Renderer>::Join(*this);
  FindOwner();
  _areBoundsStale = true;
  _isBatched = false;
  _enabledFrame = Time::FrameCount();
  // Needs _enabledFrame from the line above; true only when the scene awoke in this very frame.
  _cameWithScene = GetObject().GetScene().AwokeInFrame() == _enabledFrame;
  _hasChangedWhileSettling = false;
}

void Renderer::OnDisable() {
  Drawable::OnDisable();
  Roster<Renderer>::Leave(*this);
}

void Renderer::NoteChange() {
  _areBoundsStale = true;
  // While off, a change marks the bounds and nothing more, so setting a renderer up beforehand
  // does not count against it.
  if (!IsActiveAndEnabled()) return;
  // What has changed once is taken to go on changing. A change in the last settling frame counts,
  // so that what moves all the time is never still.
  if (Time::FrameCount() >= _enabledFrame + SETTLING_FRAMES - 1) _isRestless = true;
  // If SETTLING_FRAMES were 3 and the renderer enabled in frame 10, a change in 10 or 11 would
  // only set this flag, one in 12 both flags, and one from 13 on only _isRestless.
  if (Time::FrameCount() < _enabledFrame + SETTLING_FRAMES) _hasChangedWhileSettling = true;
}

bool Renderer::IsStill() const {
  // Merged into the scenery, it would be lit as the scenery is: in open air, that is the same.
  const bool hasSettled = Time::FrameCount() >= _enabledFrame + SETTLING_FRAMES ||
                          (_cameWithScene && !_hasChangedWhileSettling);
  // What came with its scene and has not changed since counts as settled at once; the rest must
  // wait out the frames. Sampling the probes comes last, so that it is skipped when a cheaper test
  // fails.
  return mesh && !_isRestless && !_isDrawnByOwner && hasSettled && SampleLightProbes().IsOpen();
}

}  // namespace Qel

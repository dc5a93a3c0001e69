// Draws a mesh at its object's pose. `Renderer: props/tree` is enough.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/CoarseForm.h"
#include "engine/render/Drawable.h"
#include "engine/render/LightProbe.h"

namespace Qel {

struct Material;
struct Mesh;

class Renderer : public Drawable {
 public:
  /// Frames from being enabled until a renderer that has not changed counts as still, and is
  /// merged into the scenery: time for whoever made it to put it in place, or to show that it
  /// is on the move. One that came with its scene counts as still from the start until it
  /// changes, so that the first pictures of a scene that arrives in view cost no more draws than
  /// later ones; a change in its settling frames leaves it out until they are over.
  static constexpr int SETTLING_FRAMES = 4;

  static void Describe(Type<Renderer>& type);

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<const Mesh> newMesh);

  // Materials go by the mesh's slots; a slot without one has the default material.

  int MaterialCount() const;
  const std::shared_ptr<Material>& SharedMaterial(int slot = 0) const;
  /// Shares it.
  void SetMaterial(std::shared_ptr<Material> newMaterial, int slot = 0);
  /// A material that nobody else is drawn with: the first call copies the shared one.
  const std::shared_ptr<Material>& OwnMaterial(int slot = 0);

  /// Multiplies the materials' colours, without a copy of them. An alpha below 1 blends.
  Color Tint() const { return tint; }
  void SetTint(Color newTint);
  /// 0..100; it may overshoot.
  float BlendShapeWeight() const { return blendShapeWeight; }
  void SetBlendShapeWeight(float weight);
  bool CastsShadows() const override { return castsShadows; }
  /// Coarser forms of its mesh, for views that see it from afar. They stand in for whatever mesh
  /// it has, so whoever changes its mesh sees to them.
  const std::vector<CoarseForm>& CoarseForms() const { return coarseForms; }
  void AddCoarseForm(CoarseForm form);
  void SetCastsShadows(bool casts);

  /// Lit by the light probes around its anchor, when it has one and takes them.
  bool UsesLightProbes() const { return usesLightProbes; }
  void SetUsesLightProbes(bool uses);
  Object* ProbeAnchor() const { return probeAnchor; }
  void SetProbeAnchor(Object* anchor);
  /// What the probes let through to it now: open air without an anchor.
  ProbeLight SampleLightProbes() const;

  /// With this matrix in place of its object's, in the list's current space, and lit as the place
  /// that it stands in: the owner of a renderer knows what place that is.
  void DrawAt(DrawList& list, const Mat4& matrix, const ProbeLight& light = {}) const;

  bool IsStill() const override;
  bool IsDrawnByOwner() const { return _isDrawnByOwner; }

  Bounds WorldBounds() const override;
  void Draw(DrawList& list) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override { NoteChange(); }
  void OnParentChanged() override { FindOwner(); }
  void OnLayerChanged() override { NoteChange(); }

 private:
  friend class Scenery;

  void NoteChange();
  void FindOwner();

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;                // the first slot's, unless `materials` has it
  std::vector<std::shared_ptr<Material>> materials;  // by slot
  Color tint;
  float blendShapeWeight = 0;
  bool castsShadows = true;
  std::vector<CoarseForm> coarseForms;
  bool usesLightProbes = true;  // false keeps it in the light outside, whatever anchor it is given
  Ref<Object> probeAnchor;

  std::vector<std::shared_ptr<Material>> _ownMaterials;
  mutable Bounds _bounds;
  mutable bool _areBoundsStale = true;
  bool _isDrawnByOwner = false;
  bool _isBatched = false;
  bool _isRestless = false;
  bool _cameWithScene = false;
  bool _hasChangedWhileSettling = false;
  int64_t _enabledFrame = 0;
};

}  // namespace Qel

// Draws the items of a list, with as few calls as it can, into whatever is bound. The see-through
// pass, water and the joining of what is handed in, is in SeeThrough.cpp.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <unordered_map>

#include "engine/render/AssetCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/gl/GpuAssets.h"
#include "engine/render/gl/Programs.h"
#include "engine/render/gl/Rehearsals.h"

namespace Qel {

/// How much of a mesh's shape may be lost: a length in the world, or more with distance where that
/// is more.
struct Tolerance {
  float length = 0;
  float perDistance = 0;
  /// Where distance is measured from, when that is not where the view is: what a shadow may lose
  /// depends on the eye that sees it.
  std::optional<Vec3> eye;
  /// Without, only the coarser forms made already are taken, as where a picture spread over several
  /// need not be drawn as coarse as it could be, and would rather not wait for them.
  bool makesForms = true;
};

class Painter {
 public:
  using Item = DrawList::Item;
  /// Which of the items to paint.
  enum class Stillness { Any, Still, Moving };

  Painter();

  /// Readies a list for the Paint calls that follow; it must outlast them. `lighting` is what lit
  /// surfaces are to take into account.
  void Begin(DrawList& list, Features lighting, Tolerance tolerance);
  void PaintDepth();
  void PaintOpaque(Stillness which = Stillness::Any);
  void PaintSky(const Material& sky);
  /// Water needs the scene's depth as a texture, and that of the scenery alone for its shores.
  bool HasWater() const;
  static bool IsWater(const Item* item);
  /// Whether anything that moves may be seen through water in the view, where the depth of all that
  /// is solid differs from the scenery's. Where nothing can be, one depth serves water for both.
  bool ShowsMovingThroughWater() const;
  void PaintTransparent();
  /// Each run of models among flat things has its depth cleared where it stands, unless
  /// `clearsDepth` is false, as where what is bound was cleared beforehand.
  void PaintOverlay(bool clearsDepth = true);
  /// Lets nothing more be drawn into these rectangles of what is bound, in its pixels, until its
  /// depth is cleared.
  void HideUnder(std::span<const Rect> covers);
  /// Runs the program that is in use for every pixel, or for those where nothing has been drawn.
  void CoverScreen(bool onlyBackground);
  /// The same for every pixel, as two triangles that meet along a diagonal, which a software
  /// driver fills faster than one larger triangle cut to the screen.
  void CoverRectangle();

  /// Until the limit is lifted, only what needs something new is drawn: a mesh or texture that the
  /// card lacks, or a way of drawing that no picture has taken, which the driver compiles. Ways of
  /// drawing are passed over once they have taken `seconds`, the first one whatever it takes.
  void LimitNewStates(double seconds) { _newStateTimeLeft = seconds; }
  /// Whether everything was drawn meanwhile. What is foreseen meanwhile is handed over only now,
  /// after every new way of drawing that those pictures met.
  bool LiftLimit();
  /// When the quality changes, what the driver compiled for the old one does not serve.
  void ForgetStates() {
    _drawnStates.clear();
    _rehearsed.clear();
    _foreseen.clear();
    _foreseenLater.clear();
    _copies.clear();
  }
  /// While the limit holds, new ways of drawing are first drawn on other threads, side by side,
  /// where the driver compiles each one for every draw and keeps it: a software driver. Each is
  /// drawn here once its rehearsal is over.
  void RehearseNewStates() { _mayRehearse = true; }

  /// A software driver draws what it was given only once it is handed over, and what follows waits
  /// for nothing of it: handed over while the rest is given, the pixels of a long pass are drawn on
  /// the driver's threads as this one goes on, rather than all after it.
  void HandOverOften(bool isWanted) { _handsOverOften = isWanted; }

  Programs& GetPrograms() { return _programs; }
  GpuTexture& Resident(const std::shared_ptr<Texture>& texture) { return _textures[texture]; }
  /// Frees the copies of assets that are gone, and starts counting anew.
  void BeginFrame();
  FrameStatistics Statistics() const;

 private:
  enum class Pass { Depth, World, Overlay };

  /// Neighbouring items that one call draws.
  struct Call {
    const Item* item;
    int firstInstance;
    int instanceCount;
    /// Drawn from these joined triangles, already in place, rather than from the item's mesh.
    const GpuMesh* joined = nullptr;
  };

  /// The first material of the list that draws as this one does. Each bear has a copy of its skin
  /// of its own, for instance, and a crowd of them is still drawn together.
  const Material* Alike(const Material* material);
  /// How much of the item's mesh, in its own units, the view would lose; 0 when nothing.
  float Blur(const Item& item, Tolerance tolerance) const;
  /// Whether the engine may make coarser forms of the item's mesh by itself.
  static bool MakesOwnForms(const Item& item);
  /// The coarsest of the forms made by hand for the item that the blur allows, if any.
  static const CoarseForm* CoarseFormWithin(const Item& item, float blur);
  void PaintUnordered(std::vector<const Item*> items, Pass pass);
  /// In the world, of the item's vertices as they stand.
  Bounds WorldBounds(const Item& item) const;
  /// How much farther than its mesh's bounds what moves may reach, as a share of them and in units.
  static constexpr float MOVING_REACH = 1.25f, MOVING_MARGIN = 0.25f;
  /// In a depth pass, small meshes that draw alike are moved into place here and drawn with one
  /// call: a call costs a software driver as much as some hundreds of triangles. `items` are those
  /// that the calls were gathered from.
  std::vector<Call> Joined(std::vector<Call> calls, const std::vector<const Item*>& items);
  /// In the see-through pass, triangles that were handed in and draw alike are moved into the
  /// world here and drawn with one call, where nothing drawn between them meets them on the screen:
  /// the order of what overlaps is kept, and nothing else shows the order.
  std::vector<Call> JoinedSeeThrough(std::vector<Call> calls,
                                     const std::vector<const Item*>& items);
  /// Clears the depth buffer within the screen's rectangle of an overlay's bounds.
  void ClearDepthUnder(const Bounds& cover);
  /// Also uploads the instances.
  std::vector<Call> Gather(const std::vector<const Item*>& items, Pass pass);
  void Paint(const Call& call, Pass pass);
  /// Hands over what was given since the last time, if that was long enough ago.
  void HandOver();
  /// The program, and the state that affects how the driver compiles it.
  using DrawState = std::tuple<uint64_t, Pass, Blend, bool, bool, int, bool, int>;
  static DrawState StateOf(const Item& item, Pass pass, Features features);
  /// Whether the draw is to wait for a rehearsal of its state, which it asks for if it is new.
  bool AwaitsRehearsal(const Item& item, Pass pass, Features features, const DrawState& state);
  /// Has the same draw with and without lamps, and with and without its mesh's other shape,
  /// compiled alongside it: the lamps in view come and go as the eye moves, a scene that has any
  /// draws most of what the others draw with them, and a face takes its other shape now and then,
  /// as it blinks.
  void ForeseeTwins(const Rehearsal& rehearsal, Features features, const DrawState& state);
  /// Which copy of its program a state is drawn with. A software driver files what it compiles for
  /// a program's first state apart from what it compiles for its later ones, and a rehearsal
  /// compiles each state as the first of a program of its own: so is each state drawn here.
  int CopyFor(const DrawState& state);
  /// Started on first use; none where they cannot be had.
  Rehearsals* ReadyRehearsals();
  Features FeaturesOf(const Item& item, Pass pass) const;
  void SetUniforms(Program& program, const Item& item);

  Programs _programs;
  AssetCache<Mesh, MeshDetail> _details;
  AssetCache<Mesh, GpuMesh> _meshes;
  AssetCache<Texture, GpuTexture> _textures;
  GlTexture _noise;
  GlVertexArray _noVertices;
  GlBuffer _instances;
  GpuMesh _handedIn;
  GpuMesh _joined;
  GpuMesh _joinedSeeThrough;
  GlBuffer _inPlace;  // one instance that leaves a mesh where it is
  std::vector<Item> _joinedItems;
  std::vector<Item> _joinedSeeThroughItems;

  DrawList* _list = nullptr;
  Features _lighting;
  std::unordered_map<const Material*, const Material*> _alike;
  std::unordered_map<const Texture*, std::vector<const Material*>> _distinct;  // by texture
  std::vector<const Item*> _opaque;
  std::vector<const Item*> _transparent;
  FrameStatistics _statistics;

  /// The programs, and the states that affect how the driver compiles them, that have been drawn.
  std::set<DrawState> _drawnStates;
  std::optional<double> _newStateTimeLeft;
  bool _hasPassedOver = false;

  /// Seconds of giving between hand-overs: each costs the driver's threads a start, and the work
  /// is spread well enough by a few to a pass.
  static constexpr double HAND_OVER_INTERVAL = 0.002;
  bool _handsOverOften = false;
  double _handedOverAt = 0;

  bool _mayRehearse = false;
  std::unique_ptr<Rehearsals> _rehearsals;
  /// Null for those that could not be rehearsed.
  std::map<DrawState, std::shared_ptr<const Rehearsals::Outcome>> _rehearsed;
  std::set<DrawState> _foreseen;
  std::vector<Rehearsal> _foreseenLater;
  std::map<DrawState, int> _copies;
  std::map<uint64_t, int> _copiesOfFeatures;
};

}  // namespace Qel

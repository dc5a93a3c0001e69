// Merges the meshes that stand still into a few, by cell and material. Nothing needs marking as
// static: a renderer that moves or changes simply leaves its batch. Meshes that are repeated often
// stay out, because instancing draws them as cheaply and culls them one by one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace Qel {

class Renderer;

class Scenery {
 public:
  /// Before each picture. It costs little unless something has come to rest or has left.
  void Update();
  /// Changes whenever the set of still renderers does.
  uint64_t Fingerprint() const { return _fingerprint; }
  /// Changes whenever the set of those that cast shadows does. Footprints come and go all the
  /// time, and change no shadow.
  uint64_t CastersFingerprint() const { return _castersFingerprint; }

  /// The batches that the list's view sees.
  void Draw(DrawList& list) const;
  /// With `isWanted`, only the batches whose bounds it takes.
  void DrawShadowCasters(DrawList& list,
                         const std::function<bool(const Bounds&)>& isWanted = nullptr) const;

 private:
  struct Key {
    auto operator<=>(const Key&) const = default;

    int cellX, cellZ;
    int layer;
    bool castsShadows;
    std::shared_ptr<const Material> material;
  };

  struct Piece {
    const Renderer* renderer;
    int submesh;
  };

  struct Batch {
    uint64_t fingerprint;
    std::shared_ptr<const Mesh> mesh;
  };

  static uint64_t Mixed(uint64_t fingerprint, const Renderer& renderer);
  static bool CanBatch(const Renderer& renderer);
  static std::map<Key, std::vector<Piece>> Group();
  static std::shared_ptr<const Mesh> Merge(const std::vector<Piece>& pieces);
  static void DrawIfSeen(DrawList& list, const Key& key, const Batch& batch);

  std::map<Key, Batch> _batches;
  uint64_t _fingerprint = 0;
  uint64_t _castersFingerprint = 0;
};

}  // namespace Qel

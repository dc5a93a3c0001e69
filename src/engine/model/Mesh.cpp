/*
 * Reads meshes for drawing and completes their bounds. A list or map is shared by its spelling,
 * while a model's key is shared through the asset slot of its path. ReadAhead starts the work
 * under a key that the later Read takes it by, so both must derive that key alike.
 */
#include "engine/model/Mesh.h"

#include "engine/content/Assets.h"
#include "engine/model/Model.h"

namespace Qel {

void Mesh::Finish() {
  if (submeshes.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  Vec3 min(INFINITE), max(-INFINITE);
  // One index serves both lists, so blendShape must be empty or as long as vertices. A vertex that
  // blends from y 1 to y 3 stretches the bounds over both.
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 resting = vertices[i].position;
    const Vec3 blended = blendShape.empty() ? resting : resting + blendShape[i].position;
    min = glm::min(min, glm::min(resting, blended));
    max = glm::max(max, glm::max(resting, blended));
  }
  bounds = vertices.empty() ? Bounds{} : Bounds::FromCorners(min, max);
}

void Read(const Node& node, Mesh& mesh) { mesh = Model(node, Purpose::Drawing).Merge(); }

namespace {

/// A model's key, made ahead as LoadAsset would make it.
std::string AheadKeyOf(const std::string& path) { return "Mesh file " + path; }

}  // namespace

void Read(const Node& node, std::shared_ptr<const Mesh>& mesh) {
  if (node.IsMap() || node.IsList()) {
    mesh = SharedBySpelling<Mesh>(node);
    return;
  }
  if (node.IsScalar() && HasAsset<Mesh>(node.Text())) {
    const std::string path = AssetPath<Mesh>(node.Text());
    std::weak_ptr<void>& slot = Content::Get().AssetSlot(path);
    if (slot.expired()) {
      // The slot is a weak_ptr<void>, which cannot take a pointer to const, hence the cast. It
      // keeps nothing alive; the holders of the mesh do.
      if (auto made = std::const_pointer_cast<Mesh>(
              std::static_pointer_cast<const Mesh>(Ahead::Take(AheadKeyOf(path))))) {
        slot = made;
        mesh = std::move(made);
        return;
      }
    }
  }
  Read<const Mesh>(node, mesh);
}

void ReadAhead(const Node& node, std::shared_ptr<const Mesh>*) {
  if (node.IsMap() || node.IsList()) return SharedBySpellingAhead<Mesh>(node);
  if (!node.IsScalar() || !HasAsset<Mesh>(node.Text())) return;
  const std::string path = AssetPath<Mesh>(node.Text());
  if (!Content::Get().AssetSlot(path).expired()) return;
  // The path is captured by value because the work can outlast this call.
  Ahead::Begin(AheadKeyOf(path), [path] {
    return std::static_pointer_cast<const void>(
        std::make_shared<const Mesh>(Content::Yaml(path).As<Mesh>()));
  });
}

}  // namespace Qel

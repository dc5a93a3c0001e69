#include "engine/model/Mesh.h"

#include "engine/content/Assets.h"
#include "engine/model/Model.h"

namespace Qel {

void Mesh::Finish() {
  if (submeshes.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  Vec3 min(INFINITE), max(-INFINITE);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 resting = vertices[i].position;
    const Vec3 blended = blendShape.empty() ? resting : resting + blendShape[i].position;
    min = glm::min(min, glm::min(resting, blended));
    max = glm::max(max, glm::max(resting, blended));
  }
  bounds = vertices.empty() ? Bounds{} : Bounds::FromCorners(min, max);
}

void Read(const Node& node, Mesh& mesh) { mesh = Model(node, Purpose::Drawing).Merge(); }

void Read(const Node& node, std::shared_ptr<const Mesh>& mesh) {
  if (!node.IsMap() && !node.IsList()) return Read<const Mesh>(node, mesh);
  mesh = SharedBySpelling<Mesh>(node);
}

}  // namespace Qel

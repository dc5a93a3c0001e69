/*
 * Merges the solid shapes of a node into one mesh, shared between nodes of one spelling; a null
 * node gives no mesh and begins no work.
 */
#include "engine/model/CollisionMesh.h"

#include "engine/model/Model.h"

namespace Qel {

void Read(const Node& node, CollisionMesh& mesh) {
  mesh = {Model(node, Purpose::Collision).Merge()};
}

void Read(const Node& node, std::shared_ptr<const CollisionMesh>& mesh) {
  mesh = node.IsNull() ? nullptr : SharedBySpelling<CollisionMesh>(node);
}

void ReadAhead(const Node& node, std::shared_ptr<const CollisionMesh>*) {
  if (!node.IsNull()) SharedBySpellingAhead<CollisionMesh>(node);
}

}  // namespace Qel

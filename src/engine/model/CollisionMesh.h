// A model as colliders take it: without bevels, dents or the shapes that are not solid.
#pragma once

#include "engine/model/Mesh.h"

namespace Qel {

struct CollisionMesh : Mesh {};

void Read(const Node& node, CollisionMesh& mesh);
/// A model's key, or its shapes. Those that are spelled alike share one mesh.
void Read(const Node& node, std::shared_ptr<const CollisionMesh>& mesh);
void ReadAhead(const Node& node, std::shared_ptr<const CollisionMesh>*);

}  // namespace Qel

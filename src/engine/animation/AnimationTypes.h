// The components of this folder, for content to name.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace Qel

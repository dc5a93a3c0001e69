// The components of this folder, for content to name.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace Qel

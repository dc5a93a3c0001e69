// The components of this folder, for content to name.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterUITypes(TypeRegistry& types);

}  // namespace Qel

// The components of this folder, for content to name.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterRigTypes(TypeRegistry& types);

}  // namespace Qel

// The small enemies, as content can name them.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterEnemyTypes(TypeRegistry& types);

}  // namespace Qel

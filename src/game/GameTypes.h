// Every component of the game, as content can name it. Each folder keeps its own list.
#pragma once

namespace Qel {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

void RegisterCoreTypes(TypeRegistry& types);
void RegisterWidgetTypes(TypeRegistry& types);
void RegisterPlayerTypes(TypeRegistry& types);
void RegisterPlayerLooksTypes(TypeRegistry& types);
void RegisterCameraTypes(TypeRegistry& types);
void RegisterSoundTypes(TypeRegistry& types);
void RegisterOnlineTypes(TypeRegistry& types);
void RegisterWorldTypes(TypeRegistry& types);
void RegisterCreatureTypes(TypeRegistry& types);
void RegisterLevelTypes(TypeRegistry& types);
void RegisterCosmeticTypes(TypeRegistry& types);
void RegisterMenuTypes(TypeRegistry& types);
void RegisterServiceTypes(TypeRegistry& types);

}  // namespace Qel

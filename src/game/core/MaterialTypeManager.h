// What a surface is made of, for its sounds and for the moves that it allows.
#pragma once

namespace Qel {

class Object;

class MaterialTypeManager {
 public:
  /// Also the value of the surface switch of sounds.
  enum class MaterialType {
    Default,
    Foliage,
    Grass,
    Ice,
    Sand,
    Snow,
    Wood,
    Glass,
    Squishy,
    Fabric,
    Metal,
    Ceramic,
    CerealBox
  };
  enum class MaterialRockType { Bright, Dark, Light };
  enum class MaterialClimbType { Vine, Rock, ToiletPaper };

  /// From the object's tag; Default without an object.
  static MaterialType GetMaterialType(const Object* object);
};

}  // namespace Qel

/*
 * Walks a grid over the area, drops a ray from above each jittered grid point, and puts a bear
 * where the ray meets the ground.
 */
#include "game/world/mechanisms/MassPlaceBears.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float CAST_HEIGHT = 100;
constexpr float CAST_LENGTH = 150;

}  // namespace

void MassPlaceBears::Describe(Type<MassPlaceBears>& type) {
  type.Field("bearTemplate", &MassPlaceBears::bearTemplate, Required)
      .Field("area", &MassPlaceBears::area)
      .Field("spread", &MassPlaceBears::spread)
      .Field("headItem", &MassPlaceBears::headItem);
}

void MassPlaceBears::OnStart() {
  // The loops advance by this amount, so zero or less would keep them from ending.
  if (spread <= 0) return;
  const LayerMask ground = localPlayer ? localPlayer->GetGroundLayers() : LayerMask::Of({0});
  RandomStream& chance = Chance();
  for (float x = area.min.x; x < area.Max().x; x += spread) {
    for (float z = area.min.y; z < area.Max().y; z += spread) {
      // Each point strays by at most half the spacing: with a spread of 3, up to 1.5 units.
      const Vec3 jitter = chance.InsideUnitSphere() * (spread / 2);
      const Vec3 from{x + jitter.x, CAST_HEIGHT + jitter.y, z + jitter.z};
      // The ray reaches from a height of about 100 down to about -50. Where it meets no ground in
      // that range, the spot stays empty.
      if (auto hit = Physics::Raycast(from, VEC_DOWN, CAST_LENGTH, ground, Triggers::Ignore))
        PlaceBear(hit->point);
    }
  }
}

void MassPlaceBears::PlaceBear(Vec3 point) {
  const float yaw = static_cast<float>(Chance().Range(-30, 30));
  Object& bear =
      Instantiate(*bearTemplate, point, GetObject().Rotation() * Euler(0, yaw, 0), &GetObject());
  const CosmeticDataV2* hat =
      headItem ? CosmeticManagerV2::TryGetCosmeticByLegacyId(headItem) : nullptr;
  auto* cosmetics = bear.Get<BearCosmetics>();
  // The bear stays without a hat if the id is 0, if it isn't found, or if the template has no
  // BearCosmetics.
  if (hat && cosmetics) cosmetics->EquipCosmetic(hat, 1);
}

}  // namespace Qel

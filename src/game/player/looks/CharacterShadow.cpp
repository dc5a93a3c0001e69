/*
 * Casts a ray down from the character in each late frame and lays the shadow on the ground it
 * hits, smaller the higher the character is.
 */
#include "game/player/looks/CharacterShadow.h"

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace Qel {
namespace {

constexpr float GROUND_OFFSET = 0.032f;
// It shrinks away between these heights.
constexpr float MIN_GROUND_DISTANCE = 4;
constexpr float MAX_GROUND_DISTANCE = 8;
constexpr float MIN_SHADOW_SIZE = 0;
constexpr float MAX_SHADOW_SIZE = 1.25f;

}  // namespace

void CharacterShadow::SetCharacter(Object& character, LayerMask groundDetectionLayers) {
  _character = character;
  _groundLayers = groundDetectionLayers;
  // The pose is set in world space, so no parent may move or scale the shadow.
  GetObject().SetParent(nullptr);
}

void CharacterShadow::OnLateFrame() {
  if (!_character || !_character->IsActive()) {
    // Switches off the whole object, and nothing in this class switches it on again: that takes a
    // call of EnableShadow(true).
    EnableShadow(false);
    return;
  }
  const auto ground =
      Physics::Raycast(_character->Position(), VEC_DOWN, MAX_GROUND_DISTANCE, _groundLayers);
  // Only the renderer goes off when no ground lies within 8, so the search goes on and the shadow
  // can return.
  Require<Renderer>().SetEnabled(ground.has_value());
  if (!ground) return;

  // At a distance of 6 farness is 0.5, and the scale 1.25 * 0.5 = 0.625.
  const float farness = InverseLerp(MIN_GROUND_DISTANCE, MAX_GROUND_DISTANCE, ground->distance);
  // Lifted along the normal to keep it from flickering against the ground, and tilted with the
  // slope.
  GetObject().SetPose(ground->point + ground->normal * GROUND_OFFSET, LookRotation(ground->normal));
  GetObject().SetLocalScale(Vec3(Lerp(MAX_SHADOW_SIZE, MIN_SHADOW_SIZE, farness)));
}

}  // namespace Qel

/*
 * Snaps a loose cart onto a rail's spline and frees it again when it is grabbed. OnFrame projects
 * the cart onto the rail, shows a ghost at the landing spot and calls SnapOnto once the cart is
 * near and not held. SnapOnto moves it there, and FinishSnap hands it to the spline follower. The
 * grab event runs Unsnap, which undoes this and ends in a small hop. The _isSnapped flag decides
 * which of these may run, and whether OnStep turns the wheels.
 */
#include "game/world/mines/GrabbableMinekart.h"

#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/world/mines/Rails.h"
#include "game/world/physics/GrabbableObject.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/platforms/RigidbodySplineFollower.h"

namespace Qel {
namespace {

constexpr float SNAP_TIME = 0.25f;
constexpr float SNAP_SQUASH = 0.75f;
constexpr float BOUNCE_SCALE = 1.25f;
constexpr float BOUNCE_TIME = 0.25f;
constexpr float SETTLE_TIME = 0.15f;
constexpr float HOP_DELAY = 0.1f;

}  // namespace

// The collider may sit on another object than the cart itself, so the body it is attached to is
// tried second. Null means that neither carries a cart.
GrabbableMinekart* MinekartOf(const Collider& collider) {
  if (auto* cart = collider.GetObject().Get<GrabbableMinekart>()) return cart;
  const Rigidbody* body = collider.AttachedBody();
  return body ? body->GetObject().Get<GrabbableMinekart>() : nullptr;
}

void GrabbableMinekart::Describe(Type<GrabbableMinekart>& type) {
  using Self = GrabbableMinekart;
  type.Field("distMinToSnap", &Self::distMinToSnap)
      .Field("rb", &Self::rb)
      .Field("sparks", &Self::sparks)
      .Field("unsnapForce", &Self::unsnapForce)
      .Field("otherMinecartDetectionRange", &Self::otherMinecartDetectionRange)
      .Field("wheels", &Self::wheels)
      .Field("wheelRadius", &Self::wheelRadius)
      .Field("minecartGhost", &Self::minecartGhost)
      .Field("meshCollider", &Self::meshCollider)
      .Field("grabbableObject", &Self::grabbableObject)
      .Field("qelRigidbody", &Self::qelRigidbody)
      .Field("boxCollider", &Self::boxCollider)
      .Field("pathProjector", &Self::pathProjector)
      .Field("splineFollower", &Self::splineFollower)
      .Field("railSpline", &Self::railSpline);
}

void GrabbableMinekart::OnStart() {
  if (grabbableObject) grabbableObject->GrabEvent().Subscribe(this, &GrabbableMinekart::Unsnap);
}

void GrabbableMinekart::OnDestroy() {
  // Pairs with the subscription in OnStart, so that the event does not call a cart that is gone.
  if (grabbableObject) grabbableObject->GrabEvent().Unsubscribe(this);
}

bool GrabbableMinekart::IsHeld() const {
  return grabbableObject && grabbableObject->IsGrabbedByPlayer();
}

// Sets both the rail whose carts are counted and the spline that OnFrame projects onto. Change it
// only while the cart is off the rail, because Unsnap lowers the count of whichever rail is set by
// then.
void GrabbableMinekart::SetRail(RailSpline& rail) {
  railSpline = &rail;
  if (pathProjector) pathProjector->spline = rail.spline;
}

// Finding the rail

void GrabbableMinekart::OnFrame() {
  // A cart that has not been near a rail yet has nothing to snap onto.
  if (!pathProjector || !pathProjector->spline) return;
  const SplineSample sample = pathProjector->Project(GetObject().Position());
  // The limit itself is too far: with distMinToSnap at 2, a cart 1.9 away can snap and one exactly
  // 2 away cannot.
  _canBeSnapped = Distance(GetObject().Position(), sample.position) < distMinToSnap;
  const bool isTaken = IsSpotTaken(sample.position);
  if (_canBeSnapped) {
    if (!_playingSnapCTA && !_isSnapped && !isTaken) ShowGhost(true);
  } else if (_playingSnapCTA && !_isSnapped) {
    ShowGhost(false);
    return;
  }
  if (isTaken) ShowGhost(false);
  if (!IsHeld() && _canBeSnapped && !_isSnapped) SnapOnto({sample.position, sample.rotation});
  if (_playingSnapCTA && minecartGhost) minecartGhost->SetPose(sample.position, sample.rotation);
}

bool GrabbableMinekart::IsSpotTaken(Vec3 point) const {
  for (const Collider* collider : Physics::OverlapSphere(point, otherMinecartDetectionRange)) {
    // The cart's own colliders can lie within the sphere too. This skips those on its object, and
    // the comparison with this below skips those that lead back to it through its body.
    if (&collider->GetObject() == &GetObject()) continue;
    const GrabbableMinekart* other = MinekartOf(*collider);
    if (other && other != this) return true;
  }
  return false;
}

void GrabbableMinekart::ShowGhost(bool show) {
  _playingSnapCTA = show;
  if (minecartGhost) minecartGhost->SetActive(show);
}

// On and off the rail

void GrabbableMinekart::SnapOnto(Spot spot) {
  // OnFrame calls this even when the spot is taken, so this test is what refuses it. The cart then
  // tries again each frame until the spot is free.
  if (IsSpotTaken(spot.position)) return;
  // Raised once for each snap and lowered in Unsnap; _isSnapped keeps the two in step.
  if (railSpline) ++railSpline->MinecartCount;
  _isSnapped = true;
  ShowGhost(false);
  // Kinematic during the move, so that physics does not pull against the tween; FinishSnap turns
  // it back.
  if (rb) rb->SetKinematic(true);
  if (qelRigidbody) qelRigidbody->SetEnabled(false);
  // The box stands in for the mesh collider while the cart is on the rail, and Unsnap swaps them
  // back.
  if (meshCollider) meshCollider->SetEnabled(false);
  if (boxCollider) boxCollider->SetEnabled(true);

  Object& cart = GetObject();
  Tweens::Rotate(cart, spot.rotation, SNAP_TIME);
  // FinishSnap hangs on this tween, so the follower takes over only once the cart has arrived.
  Tweens::Move(cart, spot.position, SNAP_TIME).OnComplete(this, [this] { FinishSnap(); });
  if (qelRigidbody && qelRigidbody->rigidbodyRenderer)
    Tweens::Scale(qelRigidbody->rigidbodyRenderer->GetObject(), SNAP_SQUASH, SNAP_TIME);
}

void GrabbableMinekart::FinishSnap() {
  if (qelRigidbody && qelRigidbody->rigidbodyRenderer) {
    Object& model = qelRigidbody->rigidbodyRenderer->GetObject();
    // The model was squashed to 0.75 during the move; it now swells to 1.25 and settles at 1,
    // about 0.65 seconds after the snap began.
    Tweens::Scale(model, BOUNCE_SCALE, BOUNCE_TIME).OnComplete(&model, [&model] {
      Tweens::Scale(model, 1, SETTLE_TIME);
    });
  }
  if (rb) rb->SetKinematic(false);
  if (splineFollower) splineFollower->EnableSplineFollowed(true);
}

void GrabbableMinekart::Unsnap() {
  // A loose cart raises the grab event too; without this return it would lower a count that it
  // never raised, and hop.
  if (!_isSnapped) return;
  if (railSpline) --railSpline->MinecartCount;
  _isSnapped = false;
  // Picked up in the middle of its hop onto the rail, it must not land on it after all.
  Tweens::Kill(GetObject());
  if (boxCollider) boxCollider->SetEnabled(false);
  if (meshCollider) meshCollider->SetEnabled(true);
  if (splineFollower) splineFollower->EnableSplineFollowed(false);
  if (qelRigidbody) qelRigidbody->SetEnabled(true);
  if (rb) {
    // A grab during the move finds the body still kinematic, since FinishSnap has not run.
    rb->SetKinematic(false);
    // Only the vertical axis stays free, so the cart can turn but not tip over.
    rb->freezeRotation = {true, false, true};
  }
  Tweens::After(*this, HOP_DELAY, [this] { Hop(); });
}

void GrabbableMinekart::Hop() {
  if (qelRigidbody) qelRigidbody->AddForce(VEC_UP * unsnapForce);
}

// Wheels

void GrabbableMinekart::OnStep() {
  if (_isSnapped) SpinWheels();
}

void GrabbableMinekart::SpinWheels() {
  if (!rb) return;
  // The sign follows the direction of travel, so a cart going backwards turns its wheels
  // backwards.
  const float rolled = Dot(rb->Velocity(), GetObject().Forward()) * Time::STEP;
  // The share of the wheel's circumference that was rolled, in degrees: 0.1 units on a radius of
  // 0.5 give about 11.5. The radius must not be zero.
  const float degrees = rolled * 360 / (2 * std::numbers::pi_v<float> * wheelRadius);
  for (const Ref<Object>& wheel : wheels) {
    // Adds to the wheel's present rotation, about its own right axis as it points in the world.
    if (wheel) wheel->SetRotation(AngleAxis(degrees, wheel->Right()) * wheel->Rotation());
  }
}

// Symbol carts

void MinecartPuzzle::Describe(Type<MinecartPuzzle>& type) {
  type.Extends<GrabbableMinekart>()
      .Field("doorPuzzle", &MinecartPuzzle::doorPuzzle)
      .Field("symbol", &MinecartPuzzle::symbol)
      .Field("puzzleSymbolRenderer", &MinecartPuzzle::puzzleSymbolRenderer);
}

void MinecartPuzzle::OnCreate() {
  if (!doorPuzzle) return;
  // The colour comes from the door puzzle, so the cart matches what the door uses for that symbol.
  // Without a door puzzle the renderers keep their own colours.
  const Color color = doorPuzzle->SymbolColor(symbol);
  for (const Ref<Renderer>& renderer : puzzleSymbolRenderer) {
    if (renderer) renderer->OwnMaterial()->color = color;
  }
}

}  // namespace Qel

/*
 * Keeps groups of objects and runes switched on or off alike for everyone in a room. A request
 * from a group or rune sets its bit in the manager, which writes both sets of bits to the room's
 * properties at the end of its frame step. The property update then raises an event on each entry,
 * and only that event's handler changes what is shown: a group grows or shrinks over time, a rune
 * swaps its objects at once. The pyramid's puzzle and sounds stand apart from this and act
 * directly.
 */
#include "game/levels/dunes/AstralDunes.h"

#include <algorithm>

#include "engine/net/Net.h"
#include "engine/net/Room.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"

namespace Qel {
namespace {

/// Where `item` stands in `list`, or -1.
template <class T>
int IndexOf(const std::vector<Ref<T>>& list, const T& item) {
  // Compares addresses, so an empty entry never matches and still holds its place in the list.
  const auto found =
      std::ranges::find_if(list, [&item](const Ref<T>& one) { return one == &item; });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

// The manager

void AstralDunesManager::Describe(Type<AstralDunesManager>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("groups", &AstralDunesManager::groups)
      .Field("runesActivators", &AstralDunesManager::runesActivators);
}

void AstralDunesManager::OnCreate() { instance = this; }

void AstralDunesManager::OnDestroy() {
  // Another manager may have taken the place since, and must not be cleared by this one's end.
  if (instance == this) instance = nullptr;
}

void AstralDunesManager::UpdateGroupState(const AstralDunesGroup& group, bool newState) {
  // The place in the list is the number of the bit, so the list must have the same order on every
  // client. A group that isn't listed is ignored.
  const int index = IndexOf(groups, group);
  if (index < 0) return;
  QELUtils::SetBit(_targetGroupsState, index, newState);
  _shouldUpdateState = true;
}

void AstralDunesManager::UpdateRuneState(const AstralDunesRuneActivator& rune, bool newState) {
  const int index = IndexOf(runesActivators, rune);
  if (index < 0) return;
  QELUtils::SetBit(_targetRunesState, index, newState);
  _shouldUpdateState = true;
}

// Whatever was asked during the frame goes out in one write, and comes back to this client as
// to every other.
void AstralDunesManager::OnFrame() {
  // Reads the flag and clears it in one step, so several requests in a frame make one write.
  if (!std::exchange(_shouldUpdateState, false)) return;
  if (Room* room = Net::CurrentRoom()) {
    room->SetProperties({{ROOM_PROPERTY_ASTRAL_GROUPS_STATE, _targetGroupsState},
                         {ROOM_PROPERTY_ASTRAL_RUNES_STATE, _targetRunesState}});
  }
}

void AstralDunesManager::OnRoomPropertiesChanged(const Properties& changes) {
  OnRoomPropertiesUpdate(changes);
}

// Values of another type than a whole number are not the dunes' and are passed over.
void AstralDunesManager::OnRoomPropertiesUpdate(const Properties& changes) {
  // Each value is applied only if it is among the changes, so news of the runes leaves the groups
  // as they are.
  if (const auto state = changes.Get<int>(ROOM_PROPERTY_ASTRAL_GROUPS_STATE))
    ApplyGroupsState(*state);
  if (const auto state = changes.Get<int>(ROOM_PROPERTY_ASTRAL_RUNES_STATE))
    ApplyRunesState(*state);
}

// Every client starts its bits from the scene as it was made, so that the first request of
// whoever makes it keeps what the scene shows; the room's values then take over where there are
// any.
void AstralDunesManager::OnNetworkStart() {
  _targetGroupsState = InitialGroupsState();
  _targetRunesState = InitialRunesState();
  if (const Room* room = Net::CurrentRoom()) OnRoomPropertiesUpdate(room->GetProperties());
}

int AstralDunesManager::InitialGroupsState() const {
  int state = 0;
  // The bits stop at the limit, even if the list is longer.
  const int count = std::min(static_cast<int>(groups.size()), MAX_ENTRIES);
  for (int i = 0; i < count; ++i) {
    // Asks for the state recorded in OnCreate, not the present one, which may have changed since.
    if (const AstralDunesGroup* group = groups[i]; group && group->IsActiveInSceneData())
      QELUtils::SetBit(state, i, true);
  }
  return state;
}

int AstralDunesManager::InitialRunesState() const {
  int state = 0;
  const int count = std::min(static_cast<int>(runesActivators.size()), MAX_ENTRIES);
  for (int i = 0; i < count; ++i) {
    if (const AstralDunesRuneActivator* rune = runesActivators[i];
        rune && rune->IsActiveInSceneData())
      QELUtils::SetBit(state, i, true);
  }
  return state;
}

void AstralDunesManager::ApplyGroupsState(int state) {
  // The next request here changes one bit of what the room holds, and so keeps the changes made by
  // others.
  _targetGroupsState = state;
  const int count = std::min(static_cast<int>(groups.size()), MAX_ENTRIES);
  for (int i = 0; i < count; ++i) {
    // Raised for every group, changed or not; SetGroupActive drops the repeats. A state of 5 turns
    // groups 0 and 2 on and group 1 off.
    if (AstralDunesGroup* group = groups[i])
      group->OnGroupUpdateRequested.Raise(QELUtils::GetBit(state, i));
  }
}

void AstralDunesManager::ApplyRunesState(int state) {
  _targetRunesState = state;
  const int count = std::min(static_cast<int>(runesActivators.size()), MAX_ENTRIES);
  for (int i = 0; i < count; ++i) {
    if (AstralDunesRuneActivator* rune = runesActivators[i])
      rune->OnRuneUpdateRequested.Raise(QELUtils::GetBit(state, i));
  }
}

// A group

void AstralDunesGroup::Describe(Type<AstralDunesGroup>& type) {
  type.Field("isGroupActive", &AstralDunesGroup::isGroupActive)
      .Field("objectsToReveal", &AstralDunesGroup::objectsToReveal)
      .Field("revealDelay", &AstralDunesGroup::revealDelay)
      .Field("revealAnimationDuration", &AstralDunesGroup::revealAnimationDuration)
      .Operation("RequestGroupStateUpdate", &AstralDunesGroup::RequestGroupStateUpdate)
      .Operation("SetGroupActive", &AstralDunesGroup::SetGroupActive)
      .Operation("ApplyGroupActiveInstant", &AstralDunesGroup::ApplyGroupActiveInstant);
}

void AstralDunesGroup::OnCreate() {
  // Recorded before the handler is subscribed, since the handler overwrites isGroupActive.
  _isActiveInSceneData = isGroupActive;
  OnGroupUpdateRequested.Subscribe(this, [this](bool active) { SetGroupActive(active); });
}

// Shows the starting state without delay or animation.
void AstralDunesGroup::OnStart() { UpdateObjectsRevealT(isGroupActive ? 1 : 0); }

// Only asks: the group itself changes when the room's answer raises OnGroupUpdateRequested.
void AstralDunesGroup::RequestGroupStateUpdate(bool active) {
  if (AstralDunesManager* manager = AstralDunesManager::Instance())
    manager->UpdateGroupState(*this, active);
}

void AstralDunesGroup::SetGroupActive(bool active) {
  // Without this, any update to the groups' bits would restart the reveal of groups that hadn't
  // changed.
  if (active == isGroupActive) return;
  isGroupActive = active;
  // The old reveal must end first, or two routines would pull the same value in opposite
  // directions.
  _revealRoutine.Stop();
  _revealRoutine = StartRoutine(Reveal(active));
}

// A turn back halfway goes on from where it was.
Routine AstralDunesGroup::Reveal(bool active) {
  if (revealDelay > FLOAT_EPSILON) co_await Seconds(revealDelay);
  const float duration = revealAnimationDuration;
  if (active) {
    // With a duration of 2 seconds, a frame of 0.1 seconds adds 0.05, so a full reveal takes about
    // 20 frames. A duration near zero skips the loop and goes straight to the end value.
    while (_revealT < 1 - FLOAT_EPSILON && duration > FLOAT_EPSILON) {
      UpdateObjectsRevealT(_revealT + Time::Delta() / duration);
      co_await NextFrame();
    }
  } else {
    while (_revealT > FLOAT_EPSILON && duration > FLOAT_EPSILON) {
      UpdateObjectsRevealT(_revealT - Time::Delta() / duration);
      co_await NextFrame();
    }
  }
  // The last frame's step can overshoot, so the end value is set exactly.
  UpdateObjectsRevealT(active ? 1 : 0);
}

void AstralDunesGroup::ApplyGroupActiveInstant(bool active) {
  // Changes only what is shown; isGroupActive keeps its value.
  UpdateObjectsRevealT(active ? 1 : 0);
}

void AstralDunesGroup::UpdateObjectsRevealT(float t) {
  _revealT = t;
  // The stored value may lie slightly outside 0 to 1 after a step, but the curve holds only within
  // it.
  const float c = std::clamp(t, 0.0f, 1.0f);
  // Eases in and out: a quarter of the way gives a scale of about 0.16, halfway gives 0.5.
  const float scale = c * c * (3 - 2 * c);
  for (Object* object : objectsToReveal) {
    if (!object) continue;
    // Replaces the object's own scale, so a fully revealed object stands at 1 on every axis.
    object->SetLocalScale(Vec3(scale));
    // At nothing the objects are switched off altogether, not merely shrunk to zero.
    object->SetActive(t > FLOAT_EPSILON);
  }
}

// A rune

void AstralDunesRuneActivator::Describe(Type<AstralDunesRuneActivator>& type) {
  type.Field("isRuneActive", &AstralDunesRuneActivator::isRuneActive)
      .Field("runeOnObjects", &AstralDunesRuneActivator::runeOnObjects)
      .Field("runeOffObjects", &AstralDunesRuneActivator::runeOffObjects)
      .Operation("RequestRuneStateUpdate", &AstralDunesRuneActivator::RequestRuneStateUpdate)
      .Operation("SetRuneActive", &AstralDunesRuneActivator::SetRuneActive);
}

void AstralDunesRuneActivator::OnCreate() {
  // Kept for InitialRunesState, which needs the scene's value even after the rune has changed.
  _isActiveInSceneData = isRuneActive;
  OnRuneUpdateRequested.Subscribe(this, [this](bool active) { SetRuneActive(active); });
}

// Applied directly, because SetRuneActive would return at once for a state that is already set.
void AstralDunesRuneActivator::OnStart() { ApplyRune(); }

void AstralDunesRuneActivator::RequestRuneStateUpdate(bool active) {
  if (AstralDunesManager* manager = AstralDunesManager::Instance())
    manager->UpdateRuneState(*this, active);
}

void AstralDunesRuneActivator::SetRuneActive(bool active) {
  if (active == isRuneActive) return;
  isRuneActive = active;
  ApplyRune();
}

void AstralDunesRuneActivator::ApplyRune() const {
  for (Object* object : runeOnObjects)
    if (object) object->SetActive(isRuneActive);
  // Runs second, so an object in both lists ends up as the off list says.
  for (Object* object : runeOffObjects)
    if (object) object->SetActive(!isRuneActive);
}

// The pyramid's top

void PyramidTopPuzzle::Describe(Type<PyramidTopPuzzle>& type) {
  type.Field("pyramidOpenCutscene", &PyramidTopPuzzle::pyramidOpenCutscene)
      .Field("whirlpool", &PyramidTopPuzzle::whirlpool)
      .Operation("OnPuzzleSolved", &PyramidTopPuzzle::OnPuzzleSolved);
}

void PyramidTopPuzzle::OnPuzzleSolved() {
  // Only the first call opens the top; later ones find the flag set and leave, so the cutscene
  // isn't replayed.
  if (std::exchange(_isTopOpened, true)) return;
  if (whirlpool) whirlpool->SetActive(true);
  if (pyramidOpenCutscene) pyramidOpenCutscene->PlayAnimation();
}

void PyramidSoundSource::Describe(Type<PyramidSoundSource>& type) {
  type.Field("pyramidOpenStartSoundEvent", &PyramidSoundSource::pyramidOpenStartSoundEvent)
      .Field("pyramidOpenStoptSoundEvent", &PyramidSoundSource::pyramidOpenStoptSoundEvent)
      .Operation("OnPyramidOpenStart", &PyramidSoundSource::OnPyramidOpenStart)
      .Operation("OnPyramidOpenStop", &PyramidSoundSource::OnPyramidOpenStop);
}

void PyramidSoundSource::OnPyramidOpenStart() {
  Audio::Post(pyramidOpenStartSoundEvent, GetObject());
}

void PyramidSoundSource::OnPyramidOpenStop() {
  Audio::Post(pyramidOpenStoptSoundEvent, GetObject());
}

}  // namespace Qel

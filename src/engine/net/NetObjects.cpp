/*
 * Keeps two tables, views by id and created objects by the id of their first view, and moves
 * objects, remote calls and streams between them and the relay. Views of a scene are numbered when
 * it is built, while created objects take a run of ids from the local member's range. Local and
 * remote creation meet in Create, and destruction in OnDestruction, so both tables change the same
 * way whoever asked. An entry can turn null when its object goes, so lookups test for that.
 */
#include "engine/net/NetObjects.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Read.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetStream.h"
#include "engine/net/NetView.h"
#include "engine/world/World.h"

namespace Qel {
namespace {

std::vector<std::string> ListedTemplates() {
  return Content::Yaml("network.yaml")["templates"].As<std::vector<std::string>>();
}

// Inactive children count too, so that ids and view counts do not depend on what happens to be
// switched on.
std::vector<NetView*> ViewsIn(const Object& object) {
  return object.GetAllInChildren<NetView>(Inactive::Include);
}

/// Null unless the key is listed and the template has a view on its root.
const Object* NetworkTemplate(std::string_view key) {
  // The list is asked before Content, so a key that arrives from another client cannot have
  // unlisted content made.
  if (!Contains(ListedTemplates(), key)) return nullptr;
  const Object& original = Content::Template(key);
  return original.Get<NetView>() ? &original : nullptr;
}

const RemoteCall* FindCall(const Component& component, std::string_view name) {
  for (const RemoteCall* call : component.GetType().Traits<RemoteCall>()) {
    if (call->Name() == name) return call;
  }
  return nullptr;
}

}  // namespace

NetObjects::NetObjects() { Scenes::OnBuilt.Subscribe(this, &NetObjects::NumberViews); }

NetView* NetObjects::Find(int id) const {
  const auto found = _views.find(id);
  return found == _views.end() ? nullptr : found->second.Get();
}

// The old entry is erased only if it still points to this view, because another may have taken the
// id since. Id 0 means unnumbered and is never entered in the table.
void NetObjects::Register(NetView& view, int id) {
  if (Find(view._id) == &view) _views.erase(view._id);
  view._id = id;
  if (id != 0) _views[id] = view;
}

void NetObjects::Unregister(const Object& object) {
  for (const NetView* view : ViewsIn(object)) {
    if (Find(view->_id) == view) _views.erase(view->_id);
  }
}

// Each scene has a block of ids, given out in the order of its file.
void NetObjects::NumberViews(Scene& scene) {
  // Listed scenes use their build index, and others take new blocks behind them at each load: with
  // 5 listed scenes, the first unlisted load gets block 5 and the next block 6.
  const int block =
      scene.BuildIndex() >= 0 ? scene.BuildIndex() : Count(Scenes::Names()) + _unlistedScenes++;
  int id = ViewIds::FIRST_OF_SCENES + block * ViewIds::PER_SCENE;
  const int end = std::min(id + ViewIds::PER_SCENE, ViewIds::FIRST_OF_CREATORS);
  std::erase_if(_views, [](const auto& entry) { return !entry.second; });

  for (const Object* root : scene.Roots()) {
    for (NetView* view : ViewsIn(*root)) {
      if (id >= end) return Log::Error("No view id is left for {}", view->LogName());
      // One that has survived an earlier load of this scene keeps its id; its double gets none.
      const NetView* holder = Find(id);
      // The id is used up even when the view is passed over, so the views after it keep the
      // numbers that other clients give them.
      if (!holder || &holder->GetObject().GetScene() != &World::Get().PersistentScene()) {
        Register(*view, id);
      }
      ++id;
    }
  }
}

std::string NetObjects::KeyOf(const Object& listedTemplate) {
  // Only one that has been made can be it, and none need be made to find out.
  for (const std::string& key : ListedTemplates()) {
    if (Content::MadeTemplate(key) == &listedTemplate) return key;
  }
  throw std::invalid_argument(listedTemplate.Name() + " is not listed in network.yaml");
}

Object& NetObjects::Instantiate(std::string_view templateKey, Vec3 position, Quat rotation,
                                NetValues data) {
  if (!Net::IsInRoom()) throw std::logic_error("networked objects need a room");
  const Object* original = NetworkTemplate(templateKey);
  if (!original) {
    throw std::invalid_argument(
        fmt::format("{} must be listed in network.yaml and have a NetView", templateKey));
  }
  const int count = Count(ViewsIn(*original));
  // The ids are reserved by number only; the views are registered under them in Create.
  const Wire::Creation creation{AllocateIds(count), count,    std::string(templateKey),
                                position,           rotation, std::move(data)};
  // Sent first, so that the others have the object before anything that its hooks send.
  NetClient::Get().Submit(creation);
  // Ids come round again, so the owner is reset before Create runs hooks that may ask whose object
  // this is.
  NetClient::Get().ResetOwner(creation.viewId);
  return Create(*original, creation);
}

// Goes round the whole range before it comes back to an id, since late messages may still name it.
int NetObjects::AllocateIds(int count) {
  // Looks for count free ids in a row and returns the first. With count 2, _nextSerial 5 and only
  // serial 5 taken, run goes 0, 1, 2 over serials 5, 6 and 7, and first + 8 - 2 is serial 6. The
  // extra count tries allow for a run that lies across the starting point.
  const int first = ViewIds::FirstOfCreator(Net::LocalMember().ActorNumber());
  for (int tried = 0, run = 0; tried < ViewIds::PER_CREATOR + count; ++tried) {
    // A run may not continue from the end of the range to its start, as the ids must be
    // consecutive.
    if (_nextSerial == ViewIds::PER_CREATOR) _nextSerial = run = 0;
    run = Find(first + _nextSerial++) ? 0 : run + 1;
    if (run == count) return first + _nextSerial - count;
  }
  throw std::runtime_error("too many networked objects");
}

void NetObjects::ContinueAfter(int viewId) {
  // The remainder strips the creator's block: an id with serial 2 makes numbering go on at 3. The
  // last serial gives PER_CREATOR, which AllocateIds turns back to 0.
  _nextSerial = (viewId - ViewIds::FIRST_OF_CREATORS) % ViewIds::PER_CREATOR + 1;
}

Object& NetObjects::Create(const Object& original, const Wire::Creation& creation) {
  Object& object = World::Get().Instantiate(original, nullptr, [&](Object& copy) {
    copy.SetPose(creation.position, creation.rotation);
    int id = creation.viewId;
    // Consecutive ids follow the order of ViewsIn, so a creation with viewId 7 and three views
    // registers 7, 8 and 9. Clients agree only if their templates have the same views in the same
    // order.
    for (NetView* view : ViewsIn(copy)) {
      view->_instantiationData = creation.data;
      Register(*view, id++);
    }
    _created[creation.viewId] = copy;
  });
  for (auto* listener : object.GetAll<INetInstantiateListener>()) {
    Guarded(object, [&] { listener->OnNetworkInstantiate(); });
  }
  return object;
}

void NetObjects::OnCreation(const Wire::Creation& creation) {
  const Object* original = NetworkTemplate(creation.templateKey);
  // With another number of views here, the ids would run into a neighbour's or leave gaps, so the
  // object is not created at all.
  if (!original || Count(ViewsIn(*original)) != creation.viewCount) {
    return Log::Warning("Cannot create \"{}\" for the room", creation.templateKey);
  }
  // A creation for an id in use replaces the object that holds it.
  if (Find(creation.viewId)) OnDestruction(creation.viewId);
  Wire::Creation sound = creation;
  sound.rotation = glm::normalize(creation.rotation);
  Create(*original, sound);
}

void NetObjects::Destroy(Object& object) {
  const NetView& view = object.Require<NetView>();
  const int id = view.Id();
  // Outside a room, or for a view that the table does not hold under its id, the object goes
  // locally and the relay is not told.
  if (!Net::IsInRoom() || Find(id) != &view) return Discard(object);
  if (!view.IsMine() && !Net::IsMaster()) {
    return Log::Warning("{} is not ours to destroy", object.Path());
  }
  NetClient::Get().Submit(Wire::Destruction{id});
  OnDestruction(id);
}

void NetObjects::OnDestruction(int viewId) {
  // Erased first and whether or not the view is still there, so that ReportVanished does not
  // announce this object a second time.
  _created.erase(viewId);
  if (const NetView* view = Find(viewId)) {
    Unregister(view->GetObject());
    Discard(view->GetObject());
  }
  NetClient::Get().ResetOwner(viewId);
}

// Off at once: it must not act for the room in the rest of this frame.
void NetObjects::Discard(Object& object) {
  object.SetActive(false);
  Qel::Destroy(object);
}

// Leaves _created empty, so ReportVanished has nothing to say about these objects later. Those
// already gone are skipped.
std::vector<Ref<Object>> NetObjects::TakeCreated() {
  std::vector<Ref<Object>> objects;
  for (const auto& [id, object] : std::exchange(_created, {})) {
    if (object) Unregister(*objects.emplace_back(object));
  }
  return objects;
}

// Only the controller reports, but the entry is dropped in either case, so an object is reported
// once at most. Needs a current room whenever an entry has lost its object.
void NetObjects::ReportVanished() {
  std::erase_if(_created, [](const auto& entry) {
    const auto& [id, object] = entry;
    if (!object && Net::CurrentRoom()->ControllerOf(id).IsLocal()) {
      NetClient::Get().Submit(Wire::Destruction{.viewId = id, .sparesCopies = true});
    }
    return !object;
  });
}

void NetObjects::OnCall(RoomMember& sender, const Wire::Call& call) const {
  if (NetView* view = Find(call.viewId)) RunCall(*view, sender, call);
}

// Runs the call on each component that declares the name, not just on the first. Wrong arguments
// still count as known and get their own warning.
void NetObjects::RunCall(NetView& view, RoomMember& sender, const Wire::Call& call) {
  const MessageInfo info{sender, static_cast<int32_t>(call.sentAt)};
  bool isKnown = false;
  for (Component* component : view.GetObject().GetAll<Component>()) {
    // Tested in each round, since an earlier handler may have destroyed this component.
    const RemoteCall* handler = component->IsAlive() ? FindCall(*component, call.name) : nullptr;
    if (!handler) continue;
    isKnown = true;
    Guarded(*component, [&] {
      if (handler->Invoke(*component, call.arguments, info)) return;
      Log::Warning("{}: wrong arguments for remote call {}", component->LogName(), call.name);
    });
  }
  if (!isKnown) Log::Warning("{}: no remote call {}", view.LogName(), call.name);
}

void NetObjects::WriteStreams() {
  const MessageInfo info{Net::LocalMember(), Net::ServerTimestamp()};
  // Goes over a copy, because a component may create or destroy views while it writes; for the
  // same reason the inner loop tests the view again each time.
  for (const auto& [id, view] : std::map(_views)) {
    if (!view || !view->IsActiveAndEnabled() || !view->IsMine()) continue;
    const std::vector<INetObservable*> observed = view->GetObject().GetAll<INetObservable>();
    for (int i = 0; i < Count(observed) && view; ++i) {
      Guarded(*view, [&, viewId = id] {
        NetStream stream;
        observed[i]->OnSerializeNetworkView(stream, info);
        if (stream.Values().empty()) return;
        // The index i is all that tells the receiver which component wrote this, so both sides
        // must list the observables in the same order.
        NetClient::Get().Submit(
            Wire::Stream{viewId, i, static_cast<uint32_t>(info.sentTimestamp), stream.Values()});
      });
    }
  }
}

void NetObjects::OnStream(RoomMember& sender, const Wire::Stream& message) const {
  const NetView* view = Find(message.viewId);
  if (!view) return;
  const std::vector<INetObservable*> observed = view->GetObject().GetAll<INetObservable>();
  // The index comes from the sender, whose object may have other components than ours.
  if (!HasIndex(observed, message.observed)) return;
  Guarded(*view, [&] {
    try {
      NetStream stream(message.values);
      observed[message.observed]->OnSerializeNetworkView(
          stream, {sender, static_cast<int32_t>(message.sentAt)});
    } catch (const MalformedData& fault) {
      // Values read before the fault stay applied; only the rest of this message is lost.
      Log::Warning("{}: {}", view->LogName(), fault.what());
    }
  });
}

}  // namespace Qel

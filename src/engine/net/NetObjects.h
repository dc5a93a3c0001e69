// The networked objects of this client: it numbers and finds views, creates and destroys objects
// for the room, and carries their remote calls and streams.
#pragma once

#include <map>

#include "engine/base/Ref.h"
#include "rooms/Protocol.h"

namespace Qel {

class NetView;
class Object;
class RoomMember;
class Scene;

class NetObjects : public Referable {
 public:
  NetObjects();

  NetView* Find(int id) const;
  void Register(NetView& view, int id);

  Object& Instantiate(std::string_view templateKey, Vec3 position, Quat rotation, NetValues data);
  static std::string KeyOf(const Object& listedTemplate);
  void Destroy(Object& object);
  /// Numbering goes on after this id of our own range.
  void ContinueAfter(int viewId);
  /// Hands over the objects that were created for the room; their views can no longer be found.
  std::vector<Ref<Object>> TakeCreated();
  static void Discard(Object& object);

  void OnCreation(const Wire::Creation& creation);
  void OnDestruction(int viewId);
  void OnCall(RoomMember& sender, const Wire::Call& call) const;
  void OnStream(RoomMember& sender, const Wire::Stream& stream) const;
  static void RunCall(NetView& view, RoomMember& sender, const Wire::Call& call);

  void WriteStreams();
  /// Tells the relay of our objects that have gone without Destroy, mostly with their scene.
  void ReportVanished();

 private:
  void NumberViews(Scene& scene);
  int AllocateIds(int count);
  Object& Create(const Object& original, const Wire::Creation& creation);
  void Unregister(const Object& object);

  std::map<int, Ref<NetView>> _views;
  std::map<int, Ref<Object>> _created;  // by the id of the first view
  int _nextSerial = 0;
  int _unlistedScenes = 0;
};

}  // namespace Qel

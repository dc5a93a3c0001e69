// A world with a component that writes down everything that the room service tells it.
#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Strings.h"
#include "engine/net/RoomBehaviour.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "support/WorldTest.h"

namespace Qel {

enum class Mood { Calm, Cross };

// One list for Witness and Bell together, so the joined text also shows the order in which their
// entries came.
inline std::vector<std::string> heard;
/// What has been heard since the last time.
inline std::string Heard() { return Join(std::exchange(heard, {}), "; "); }

template <class... Args>
void Hear(fmt::format_string<Args...> format, Args&&... args) {
  heard.push_back(fmt::format(format, std::forward<Args>(args)...));
}

class Witness : public RoomBehaviour {
 public:
  void OnConnectedToMaster() override { Hear("master server"); }
  void OnDisconnected(DisconnectCause cause) override { Hear("disconnected {}", NameOf(cause)); }
  void OnJoinedRoom() override { Hear("joined as {}", Net::LocalMember().ActorNumber()); }
  void OnJoinRoomFailed(int code, const std::string&) override { Hear("refused {}", code); }
  void OnLeftRoom() override { Hear("left"); }
  void OnMemberEntered(RoomMember& member) override { Hear("{} entered", member.ActorNumber()); }
  void OnMemberLeft(RoomMember& member) override {
    Hear("{} {}", member.ActorNumber(), member.IsInactive() ? "inactive" : "gone");
  }
  void OnMasterSwitched(RoomMember& master) override { Hear("{} leads", master.ActorNumber()); }
  void OnRoomPropertiesChanged(const Properties& changes) override {
    // One entry for each key, in the order in which Properties holds them and not the order in
    // which they were set.
    for (const auto& [key, value] : changes) Hear("room {}", key);
  }
  void OnMemberPropertiesChanged(RoomMember& member, const Properties& changes) override {
    for (const auto& [key, value] : changes) Hear("{} {}", member.ActorNumber(), key);
  }
};

class Bell : public RoomBehaviour, public INetObservable, public INetInstantiateListener {
 public:
  static void Describe(Type<Bell>& type) {
    type.With(RemoteCall("RpcRing", &Bell::RpcRing)).With(RemoteCall("RpcPoint", &Bell::RpcPoint));
    // A pointer to a bell travels as the four bytes of its view's id. The reader looks that id up
    // and gives null when no such view exists or it has no Bell, so RpcPoint has to accept null.
    RegisterNetType<Bell*>(
        7, [](const Bell* bell) { return ByteWriter().I32(bell->View().Id()).Take(); },
        [](ByteView bytes) {
          const NetView* view = Net::FindView(ByteReader(bytes).I32());
          return view ? view->Get<Bell>() : nullptr;
        });
  }

  void RpcRing(uint8_t times, Mood mood, const MessageInfo& info) {
    Hear("{} rang {} {} by {}", GetObject().Name(), times, NameOf(mood), info.sender.ActorNumber());
  }
  void RpcPoint(Bell* other) {
    Hear("points at {}", other ? other->GetObject().Name() : "nothing");
  }
  // Left out of Describe, so the tests can try a method that exists but is no remote call.
  void Undeclared() {}

  // Kept from inside the hook, to show that the view had its id before OnCreate ran.
  void OnCreate() override { idAtCreation = View().Id(); }
  void OnNetworkInstantiate() override {
    const NetValues& data = View().InstantiationData();
    // Says 0 both when no data was sent and when the first value is not an int.
    Hear("made with {} for {}", data.empty() ? 0 : data[0].As<int>().value_or(0),
         View().OwnerActorNumber());
  }
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override {
    if (!stream.IsWriting()) {
      // The read must match the write below: a single int. A bell that is not swinging writes
      // nothing at all.
      swing = stream.Read<int>();
      age = Net::MillisecondsSince(info.sentTimestamp);
    } else if (isSwinging) {
      // Counts up before writing, so the first value sent is 1.
      stream.Write(++swing);
      beats.push_back(Time::FrameCount());
    }
  }

  int idAtCreation = 0;
  bool isSwinging = false;
  int swing = 0;
  std::vector<int64_t> beats;  // the frames in which it wrote
  int age = 0;
};

class NetTest : public WorldTest {
 protected:
  explicit NetTest(const AppOptions& options = {}) : WorldTest(options) {
    // The types, the list of templates and the template itself come before Load, whose objects use
    // these types.
    Register<Witness, Bell>();
    Provide("network.yaml", "templates: [bell]");
    // Two views, one on the object and one on its child, so every bell made from this template
    // takes two ids.
    Provide("templates/bell.yaml",
            "{name: made, NetView: {}, Bell: {}, children: [{name: part, NetView: {}}]}");
    Load(R"(
- {name: witness, Witness: {}}
- {name: bell, NetView: {}, Bell: {}}
- {name: hidden, active: false, NetView: {}, Bell: {}}
)");
    // The witness has to outlive a change of scene to go on writing down what it is told.
    At("witness").KeepAcrossLoads();
  }

  static Bell& TheBell() { return At<Bell>("bell"); }
  static Object& MakeBell(int datum) {
    // The datum comes back as the first value of the instantiation data, which
    // OnNetworkInstantiate writes down.
    return Net::Instantiate("bell", {1, 2, 3}, NO_ROTATION, {datum});
  }
};

}  // namespace Qel

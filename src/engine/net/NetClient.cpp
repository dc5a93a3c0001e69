/*
 * Drives the connection to the relay and turns what arrives into room, member and object state,
 * calling the listeners along the way. Dispatch takes notices one at a time and passes each to the
 * Handle overload for its body; requests go the other way, and SendOff writes streams and flushes.
 * Offline mode feeds messages made here to the same handlers. Listeners may call back into the
 * client, so state is settled before they are told, and rooms and members that are gone are freed
 * at the start of a later Dispatch.
 */
#include "engine/net/NetClient.h"

#include <random>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/content/Scenes.h"
#include "engine/content/Settings.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

constexpr double STREAM_INTERVAL = 0.1;  // seconds
// Six frames of a sixtieth must count as one interval, whatever the rounding.
constexpr double TOLERANCE = 1e-6;

// Not from the game's chance, which is seeded.
std::string RandomToken() {
  std::random_device device;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

// Groups regions by address, so that a relay serving two of them becomes one candidate listing
// both. With `onlyAddress` set, the regions that match all fall into a single candidate. An empty
// `wanted` accepts every region; an unknown one yields an empty list.
std::vector<RelayCandidate> FindRelays(const std::string& wanted, const std::string& onlyAddress) {
  std::vector<RelayCandidate> candidates;
  for (const auto& [region, setting] : Settings::At("relay.regions").Entries()) {
    const std::string address = onlyAddress.empty() ? setting.As<std::string>() : onlyAddress;
    if (address.empty() || (!wanted.empty() && region != wanted)) continue;
    auto candidate = std::ranges::find(candidates, address, &RelayCandidate::address);
    if (candidate == candidates.end()) candidate = candidates.insert(candidate, {address});
    candidate->regions.push_back(region);
  }
  return candidates;
}

// The exception reaches Dispatch, which abandons the connection. Handlers should therefore check
// before they change anything.
void Expect(bool condition) {
  if (!condition) throw MalformedData("message does not fit the room");
}

}  // namespace

NetClient::NetClient(std::string relayAddress) : _relayAddress(std::move(relayAddress)) {
  // An empty address is allowed and means that the settings decide.
  if (!_relayAddress.empty() && !ParseAddress(_relayAddress)) {
    throw std::invalid_argument("--relay: expected HOST or HOST:PORT, found \"" + _relayAddress +
                                "\"");
  }
}

NetClient::~NetClient() = default;

// The frame.

void NetClient::Dispatch() {
  // A room left during the last frame was kept until now, so that handlers and listeners still
  // holding a reference to it could finish. Expired members are released next for the same reason.
  _formerRooms.clear();
  std::erase_if(_others, [](const auto& member) { return !member->IsAlive(); });
  _network->Poll(Time::RealPrecise());
  FinishHangingUp();
  if (_connection) _connection->Update();

  // Both conditions are looked at again for each notice, because a listener may have paused
  // dispatch or ended the connection during the one before.
  while (_connection && MayDispatch()) {
    try {
      const std::optional<Wire::Notice> notice = _connection->TakeNotice();
      // A loss is acted on only once no notice is left to take, so what arrived before it is still
      // handled.
      if (!notice) {
        if (const auto cause = _connection->Loss()) EndConnection(*cause);
        return;
      }
      Handle(*notice);
    } catch (const MalformedData& fault) {
      Log::Warning("The relay sent a bad message: {}", fault.what());
      _connection->Abandon(DisconnectCause::Other);
    }
  }
}

bool NetClient::MayDispatch() {
  // The wait ends for good as soon as no scene switch is under way; a later switch does not start
  // it again.
  _awaitsScene = _awaitsScene && Scenes::IsSwitching();
  return !_isPaused && !_awaitsScene;
}

void NetClient::SetPaused(bool paused) {
  // Resuming twice keeps the wait that the first call began, and resuming without a pause begins
  // none.
  _awaitsScene = !paused && (_isPaused || _awaitsScene);
  _isPaused = paused;
}

void NetClient::SendOff() {
  const double now = Time::RealPrecise();
  // A beat due at 5.0 and met at 5.01 puts the next at 5.1. After a stall until 6.0 the next is
  // max(5.1, 6.05) = 6.05, so the missed beats are dropped.
  if (_room && now + TOLERANCE >= _nextStreamTime && MayDispatch()) {
    // Keeps the beat, but does not make up for a stall.
    _nextStreamTime = std::max(_nextStreamTime + STREAM_INTERVAL, now + STREAM_INTERVAL / 2);
    _objects.ReportVanished();
    if (!_isOffline) _objects.WriteStreams();
  }
  // Outside the condition above, so that requests still go out between beats and while dispatch is
  // paused.
  if (_connection) _connection->Flush();
}

// Connecting.

bool NetClient::Connect(const std::string& region) {
  // Lets a Connect right after a Disconnect succeed, without waiting for the next frame.
  FinishHangingUp();
  if (_connection) return false;
  // A made-up identity is stored, so later connections in this run present the same one.
  if (_userId.empty()) SetUserId(RandomToken(), RandomToken());
  _local._userId = _userId;
  const Wire::Hello hello{.applicationId = Settings::Text("relay.applicationId"),
                          .userId = _local._userId,
                          .seatKey = _seatKey};
  _connection = std::make_unique<RelayConnection>(*_network, FindRelays(region, _relayAddress),
                                                  hello, _traffic);
  _isOffline = false;
  _state = NetState::Connecting;
  // Only an offline room can still be open here, since an online one needs the connection just
  // found to be absent.
  ExitRoom();
  return true;
}

void NetClient::SetUserId(std::string userId, std::string seatKey) {
  const auto fits = [](const std::string& text) {
    return !text.empty() && text.size() <= Wire::MAX_NAME_SIZE;
  };
  // Both are taken or neither, so an id is never paired with another id's key.
  if (!fits(userId) || !fits(seatKey)) return;
  _userId = std::move(userId);
  _seatKey = std::move(seatKey);
}

bool NetClient::ReconnectAndRejoin() {
  if (_state != NetState::Disconnected || _lastRoom.empty()) return false;
  // Set only if the attempt began. The welcome then leads to the last room, and EndConnection
  // clears the flag if the attempt fails.
  return _rejoinsOnWelcome = Connect(_lastRegion);
}

void NetClient::Disconnect() {
  if (_isOffline) {
    EndConnection(DisconnectCause::OwnRequest);
  } else if (_connection) {
    _connection->Abandon(DisconnectCause::OwnRequest);
    // The state stays as it was until FinishHangingUp runs; meanwhile this flag makes CreateRoom
    // and JoinRoom refuse.
    _isHangingUp = true;
  }
}

void NetClient::FinishHangingUp() {
  if (_isHangingUp) EndConnection(DisconnectCause::OwnRequest);
}

void NetClient::EndConnection(DisconnectCause cause) {
  _connection.reset();
  // Everything is reset before ExitRoom and Notify, which call listeners: they find the client
  // disconnected and may connect again.
  _isOffline = _isHangingUp = _isEntering = _rejoinsOnWelcome = false;
  _region.clear();
  _state = NetState::Disconnected;
  ExitRoom();
  Notify([&](IRoomListener& listener) { listener.OnDisconnected(cause); });
}

bool NetClient::StartOfflineMode() {
  if (_connection) return false;
  _isOffline = true;
  // Called inside an offline room, this succeeds without disturbing the room or reporting
  // anything.
  if (!_room) {
    _state = NetState::OnMasterServer;
    Notify(&IRoomListener::OnConnectedToMaster);
  }
  return true;
}

void NetClient::Handle(int /*sender*/, const Wire::Welcome& welcome) {
  _state = NetState::OnMasterServer;
  _region = welcome.region;
  // The state has to be OnMasterServer already, or JoinRoom would refuse. On this path listeners
  // hear of the room or of a refusal, not of the master server.
  if (std::exchange(_rejoinsOnWelcome, false)) {
    JoinRoom(_lastRoom, true);
  } else {
    Notify(&IRoomListener::OnConnectedToMaster);
  }
}

// Entering and leaving.

bool NetClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  // One entry at a time: `_isEntering` holds from the request until the relay accepts or refuses
  // it, or the connection ends.
  if (_state != NetState::OnMasterServer || _isEntering || _isHangingUp) return false;
  if (_isOffline) {
    EnterOfflineRoom(name, options);
  } else {
    _connection->Send(Wire::Create{name, _local._nickname.substr(0, Wire::MAX_NAME_SIZE), options});
    _isEntering = true;
  }
  return true;
}

bool NetClient::JoinRoom(const std::string& name, bool isRejoin) {
  if (_state != NetState::OnMasterServer || _isEntering || _isHangingUp) return false;
  if (_isOffline) {
    // Still returns true, as online: the failure comes through OnJoinRoomFailed, here before the
    // call returns.
    Handle(0, Wire::Refusal{false, RefusalCode::NO_SUCH_ROOM, "There are no other rooms offline"});
  } else {
    _connection->Send(Wire::Join{name, _local._nickname.substr(0, Wire::MAX_NAME_SIZE), isRejoin});
    _isEntering = true;
  }
  return true;
}

void NetClient::EnterOfflineRoom(const std::string& name, const RoomOptions& options) {
  const Wire::Member us{.actor = 1, .nickname = _local._nickname, .userId = _local._userId};
  // Alone in the room, we are both actor 1 and the master.
  Handle(0,
         Wire::Joined{.room = name, .options = options, .actor = 1, .master = 1, .members = {us}});
}

void NetClient::LeaveRoom(Seat seat) {
  if (!_room) return;
  if (_isOffline) return Handle(0, Wire::Left());
  // Forgetting the room keeps ReconnectAndRejoin from asking for a seat that was given up.
  if (seat == Seat::GiveUp) _lastRoom.clear();
  // Only a request; the room stays current until the relay answers with Left.
  _connection->Send(Wire::Leave{seat == Seat::Keep});
}

void NetClient::Handle(int /*sender*/, const Wire::Refusal& refusal) {
  // Cleared before the listeners are told, so that one of them can try another room from its
  // callback.
  _isEntering = false;
  Notify([&](IRoomListener& listener) {
    refusal.wasCreating ? listener.OnCreateRoomFailed(refusal.code, refusal.message)
                        : listener.OnJoinRoomFailed(refusal.code, refusal.message);
  });
}

void NetClient::Handle(int /*sender*/, const Wire::Joined& joined) {
  const auto isSeated = [&](int actor) {
    // Exactly one: an actor who is missing and one who is listed twice are both rejected.
    return std::ranges::count(joined.members, actor, &Wire::Member::actor) == 1;
  };
  Expect(!_room && isSeated(joined.actor) && isSeated(joined.master));
  for (const Wire::Member& member : joined.members) Expect(ViewIds::IsActor(member.actor));

  _room = std::make_unique<Room>();
  _room->_name = joined.room;
  _room->_options = joined.options;
  _room->_master = joined.master;
  _room->_properties = joined.properties;
  for (const Wire::Transfer& transfer : joined.owners) Handle(0, transfer);
  // Must come before the members are enrolled, since Enrol recognises our own record by this
  // number.
  _local._actorNumber = joined.actor;
  for (const Wire::Member& member : joined.members) Enrol(member);
  // If the last view created was ours, from an earlier stay, numbering goes on from there, so that
  // new ids do not clash with old ones.
  if (ViewIds::CreatorOf(joined.lastCreatedView) == joined.actor) {
    _objects.ContinueAfter(joined.lastCreatedView);
  }

  _state = NetState::InRoom;
  _isEntering = false;
  // An offline room leaves nothing to rejoin.
  _lastRoom = _isOffline ? "" : joined.room;
  _lastRegion = _region;
  Notify(&IRoomListener::OnJoinedRoom);
}

void NetClient::Handle(int /*sender*/, const Wire::Left& /*left*/) {
  RequireRoom();
  _state = NetState::OnMasterServer;
  ExitRoom();
  // A listener told of the exit may already have entered another offline room, begun connecting or
  // asked to disconnect; the report would then be false.
  if (_state == NetState::OnMasterServer && !_isHangingUp) {
    Notify(&IRoomListener::OnConnectedToMaster);
  }
}

// Takes what it will clear away beforehand, since a listener may enter another room.
void NetClient::ExitRoom() {
  if (!_room) return;
  const std::vector<RoomMember*> members = _room->_members;
  const std::vector<Ref<Object>> objects = _objects.TakeCreated();
  // Listeners now find no current room, while references to the old one last until the next
  // Dispatch.
  _formerRooms.push_back(std::move(_room));
  _local._actorNumber = 0;
  _local._properties.clear();

  Notify(&IRoomListener::OnLeftRoom);
  for (Object* object : objects) {
    // Objects go after OnLeftRoom, so listeners can still look at them. One destroyed in the
    // meantime is a null Ref by now.
    if (object) NetObjects::Discard(*object);
  }
  for (RoomMember* member : members) {
    // Expired records are dropped from `_others` by Dispatch; the local one serves the whole run.
    if (!member->IsLocal()) member->Expire();
  }
}

// In the room.

void NetClient::Submit(const Wire::Request& request) {
  if (!_room) return;
  if (!_isOffline) return _connection->Send(request);
  // Of all that the relay would send back to a member who is alone, only these are news.
  if (const auto* write = std::get_if<Wire::RoomWrite>(&request)) Handle(0, *write);
  if (const auto* write = std::get_if<Wire::MemberWrite>(&request)) Handle(0, *write);
}

void NetClient::TransferOwnership(int viewId, int owner) {
  if (!_room) return;
  // Applied at once, without waiting for the relay. Offline this is all that happens, as Submit
  // passes no transfer on.
  _room->_owners[viewId] = owner;
  Submit(Wire::Transfer{viewId, owner});
}

void NetClient::ResetOwner(int viewId) {
  if (_room) _room->_owners.erase(viewId);
}

void NetClient::Handle(const Wire::Notice& notice) {
  if (RoomMember* sender = _room ? _room->FindMember(notice.sender) : nullptr) {
    sender->_lastMessageTime = Time::Now();
  }
  std::visit([&](const auto& body) { Handle(notice.sender, body); }, notice.body);
}

Room& NetClient::RequireRoom() const {
  Expect(_room != nullptr);
  return *_room;
}

RoomMember& NetClient::RequireMember(int actor) const {
  RoomMember* member = RequireRoom().FindMember(actor);
  Expect(member != nullptr);
  return *member;
}

RoomMember& NetClient::Enrol(const Wire::Member& record) {
  // A member who returns to a held seat keeps the same record, so pointers to it stay good.
  RoomMember* member = _room->FindMember(record.actor);
  if (!member) {
    member = record.actor == _local._actorNumber
                 ? &_local
                 : _others.emplace_back(std::make_unique<RoomMember>()).get();
    _room->_members.push_back(member);
  }
  // Our own name and id are kept as set here; the nickname sent to the relay may have been cut to
  // the wire's limit.
  if (!member->IsLocal()) {
    member->_nickname = record.nickname;
    member->_userId = record.userId;
  }
  member->_actorNumber = record.actor;
  member->_isInactive = record.isInactive;
  member->_properties = record.properties;
  member->_lastMessageTime = Time::Now();
  return *member;
}

void NetClient::Handle(int /*sender*/, const Wire::Member& entered) {
  const Room& room = RequireRoom();
  Expect(ViewIds::IsActor(entered.actor) && entered.actor != _local._actorNumber);
  // Someone with a record here already holds a place, so a full room only turns away newcomers.
  Expect(room.FindMember(entered.actor) || room.MemberCount() < room.MaxMembers());
  RoomMember& member = Enrol(entered);
  Notify([&](IRoomListener& listener) { listener.OnMemberEntered(member); });
}

void NetClient::Handle(int /*sender*/, const Wire::MemberLeft& left) {
  RoomMember& member = RequireMember(left.actor);
  RoomMember& master = RequireMember(left.master);
  // Our own exit comes as Left instead, and the master named must be someone who remains.
  Expect(!member.IsLocal() && &member != &master);
  member._isInactive = left.keepsSeat;
  // Only the room's list loses the member; `_others` still owns the record, so listeners can be
  // handed it below.
  if (!left.keepsSeat) RemoveFirst(_room->_members, &member);

  // Reported only if the master really changed, and before the departure, so that OnMemberLeft
  // already finds the new master in place.
  if (std::exchange(_room->_master, left.master) != left.master) {
    Notify([&](IRoomListener& listener) { listener.OnMasterSwitched(master); });
  }
  Notify([&](IRoomListener& listener) { listener.OnMemberLeft(member); });
  if (!left.keepsSeat) member.Expire();
}

void NetClient::Handle(int /*sender*/, const Wire::Opening& opening) {
  RequireRoom()._options.isOpen = opening.isOpen;
}

void NetClient::Handle(int sender, const Wire::RoomWrite& write) {
  Room& room = RequireRoom();
  // The relay holds members to this as well; a write that got past it is not taken either.
  const auto isWritten = [&](const std::string& key) { return write.changes.contains(key); };
  // One forbidden key drops the whole write, permitted keys included. Sender 0, which Submit uses
  // offline, is exempt.
  if (sender != 0 && sender != room._master &&
      std::ranges::any_of(room._options.masterOnlyKeys, isWritten)) {
    return Log::Warning("Member {} wrote room properties that only the master may", sender);
  }
  room._properties.Merge(write.changes);
  Notify([&](IRoomListener& listener) { listener.OnRoomPropertiesChanged(write.changes); });
}

void NetClient::Handle(int /*sender*/, const Wire::MemberWrite& write) {
  RoomMember& member = RequireMember(write.actor);
  member._properties.Merge(write.changes);
  Notify(
      [&](IRoomListener& listener) { listener.OnMemberPropertiesChanged(member, write.changes); });
}

void NetClient::Handle(int sender, const Wire::Creation& creation) {
  RequireRoom();
  Expect(ViewIds::IsActor(ViewIds::CreatorOf(creation.viewId)));
  // A replayed object has had its owner told already.
  if (sender != 0) ResetOwner(creation.viewId);
  Guarded(_objects, [&] { _objects.OnCreation(creation); });
}

void NetClient::Handle(int /*sender*/, const Wire::Destruction& destruction) {
  RequireRoom();
  _objects.OnDestruction(destruction.viewId);
}

void NetClient::Handle(int /*sender*/, const Wire::Transfer& transfer) {
  // Stored by id, so the view need not exist here yet, and receiving the same transfer twice
  // changes nothing.
  RequireRoom()._owners[transfer.viewId] = transfer.owner;
}

void NetClient::Handle(int sender, const Wire::Call& call) {
  // Calls and streams must come from a member of this room; any other sender makes the message
  // malformed.
  _objects.OnCall(RequireMember(sender), call);
}

void NetClient::Handle(int sender, const Wire::Stream& stream) {
  _objects.OnStream(RequireMember(sender), stream);
}

// Listeners.

void NetClient::AddListener(IRoomListener& listener) {
  RemoveDead(_listeners);
  if (!Contains(_listeners, Ref(listener))) _listeners.emplace_back(listener);
}

void NetClient::RemoveListener(IRoomListener& listener) { RemoveFirst(_listeners, Ref(listener)); }

// One that is added meanwhile waits for the next time; one that is removed is not called any more.
void NetClient::Notify(const std::function<void(IRoomListener&)>& call) {
  for (const Ref<IRoomListener>& listener : std::vector(_listeners)) {
    if (!listener || !Contains(_listeners, listener)) continue;
    // The cast is to a reference, so a listener that is not a Referable throws std::bad_cast
    // instead of being skipped.
    Guarded(dynamic_cast<const Referable&>(*listener), [&] { call(*listener); });
  }
}

}  // namespace Qel

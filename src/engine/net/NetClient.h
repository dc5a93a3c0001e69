// The service behind Net.h: the state of the connection and of the room, kept in step with the
// relay's notices. Offline it answers its own requests.
#pragma once

#include <functional>

#include "engine/base/Service.h"
#include "engine/net/Net.h"
#include "engine/net/NetObjects.h"
#include "engine/net/RelayConnection.h"

namespace Qel {

class NetClient : public Service<NetClient> {
 public:
  /// With an address, every region is looked for there and not where the settings say.
  explicit NetClient(std::string relayAddress);
  ~NetClient();

  /// In place of real sockets. Only while disconnected.
  void UseNetwork(std::unique_ptr<Network> network) { _network = std::move(network); }
  /// Early in the frame, after scenes have been loaded.
  void Dispatch();
  /// Late in the frame: writes the streams that are due and sends everything off.
  void SendOff();

  // What Net.h describes.

  NetState State() const { return _state; }
  bool IsOffline() const { return _isOffline; }
  const std::string& Region() const { return _region; }
  bool Connect(const std::string& region);
  bool ReconnectAndRejoin();
  void Disconnect();
  bool StartOfflineMode();
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRoom(const std::string& name, bool isRejoin);
  void LeaveRoom(Seat seat);
  Room* CurrentRoom() const { return _room.get(); }
  RoomMember& LocalMember() { return _local; }
  void SetNickname(std::string nickname) { _local._nickname = std::move(nickname); }
  void SetUserId(std::string userId, std::string seatKey);
  void AddListener(IRoomListener& listener);
  void RemoveListener(IRoomListener& listener);
  void SetPaused(bool paused);
  bool IsPaused() const { return _isPaused; }
  const RelayConnection* Connection() const { return _connection.get(); }
  const TrafficTotals& Traffic() const { return _traffic; }

  // For the rest of this folder.

  NetObjects& Objects() { return _objects; }
  /// Sends a request about the room; outside one, nothing happens.
  void Submit(const Wire::Request& request);
  void TransferOwnership(int viewId, int owner);
  void ResetOwner(int viewId);

 private:
  bool MayDispatch();
  void Handle(const Wire::Notice& notice);
  void Handle(int sender, const Wire::Welcome& welcome);
  void Handle(int sender, const Wire::Refusal& refusal);
  void Handle(int sender, const Wire::Joined& joined);
  void Handle(int sender, const Wire::Left& left);
  void Handle(int sender, const Wire::Member& entered);
  void Handle(int sender, const Wire::MemberLeft& left);
  void Handle(int sender, const Wire::Opening& opening);
  void Handle(int sender, const Wire::RoomWrite& write);
  void Handle(int sender, const Wire::MemberWrite& write);
  void Handle(int sender, const Wire::Creation& creation);
  void Handle(int sender, const Wire::Destruction& destruction);
  void Handle(int sender, const Wire::Transfer& transfer);
  void Handle(int sender, const Wire::Call& call);
  void Handle(int sender, const Wire::Stream& stream);
  // The connection keeps these two to itself.
  void Handle(int /*sender*/, const Wire::Pong&) {}
  void Handle(int /*sender*/, const Wire::Dismissal&) {}

  Room& RequireRoom() const;
  RoomMember& RequireMember(int actor) const;
  RoomMember& Enrol(const Wire::Member& record);
  void EnterOfflineRoom(const std::string& name, const RoomOptions& options);
  void ExitRoom();
  void EndConnection(DisconnectCause cause);
  void FinishHangingUp();
  void Notify(const std::function<void(IRoomListener&)>& call);

  const std::string _relayAddress;
  std::unique_ptr<Network> _network = MakeUdpNetwork();
  TrafficTotals _traffic;
  std::unique_ptr<RelayConnection> _connection;
  NetState _state = NetState::Disconnected;
  bool _isOffline = false;
  bool _isHangingUp = false;
  bool _isEntering = false;
  bool _rejoinsOnWelcome = false;
  std::string _region;
  std::string _userId;  // the local member's from the next connection on
  std::string _seatKey;
  std::string _lastRegion;
  std::string _lastRoom;

  RoomMember _local;
  std::unique_ptr<Room> _room;
  // Rooms and members that have gone stay until the next frame, as objects do.
  std::vector<std::unique_ptr<RoomMember>> _others;
  std::vector<std::unique_ptr<Room>> _formerRooms;

  NetObjects _objects;
  std::vector<Ref<IRoomListener>> _listeners;
  bool _isPaused = false;
  bool _awaitsScene = false;
  double _nextStreamTime = 0;
};

}  // namespace Qel

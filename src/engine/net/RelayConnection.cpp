/*
 * Greets several relay addresses at once and stays with the link whose welcome arrives first.
 * Update takes the news of the links, uses pongs at once to follow the relay's clock, and queues
 * the other messages, which TakeNotice later decodes again. An empty list of links means that the
 * connection has ended; the cause is kept beside it, and Loss gives it out when the queue is
 * drained too.
 */
#include "engine/net/RelayConnection.h"

#include "engine/base/Log.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

constexpr double PING_INTERVAL = 1;  // seconds
constexpr float ROUND_TRIP_SMOOTHING = 0.25f;
constexpr size_t MAX_INBOX_BYTES = 16 << 20;

uint32_t ClientTime() { return Wire::Timestamp(Time::RealPrecise()); }
// The fixed part makes a flood of tiny messages reach the inbox limit as well.
size_t CostOf(const Bytes& message) { return message.size() + 2 * sizeof(Bytes); }

}  // namespace

RelayConnection::RelayConnection(Network& network, const std::vector<RelayCandidate>& candidates,
                                 Wire::Hello hello, TrafficTotals& traffic)
    : _traffic(traffic), _lastHeard(Time::RealPrecise()) {
  for (const RelayCandidate& candidate : candidates) {
    hello.regions = candidate.regions;
    SendOn(*_links.emplace_back(network.Open(candidate.address)), hello);
  }
  if (_links.empty()) _cause = DisconnectCause::Other;
}

void RelayConnection::Update() {
  const double now = Time::RealPrecise();
  std::erase_if(_links, [&](const std::unique_ptr<Link>& link) {
    return (_chosen && _chosen != link.get()) || !Receive(*link);
  });
  // The pass above had already kept the links that stand before the chosen one, so they are
  // dropped here.
  if (_chosen) std::erase_if(_links, [&](const auto& link) { return link.get() != _chosen; });
  if (now - _lastHeard > Wire::SILENCE_TIMEOUT) _links.clear();

  if (_chosen && now >= _nextPing) {
    _nextPing = now + PING_INTERVAL;
    Send(Wire::Ping{ClientTime()});
  }
}

bool RelayConnection::Receive(Link& link) {
  Link::News news = link.TakeNews();
  try {
    for (Bytes& message : news.messages) {
      if (!Accept(link, std::move(message))) return false;
    }
  } catch (const MalformedData& fault) {
    Log::Warning("The relay sent a bad message: {}", fault.what());
    news.loss = DisconnectCause::Other;
  }
  if (news.loss) _cause = *news.loss;
  return !news.loss;
}

bool RelayConnection::Accept(Link& link, Bytes message) {
  _traffic.received += message.size();
  const Wire::NoticeBody body = Wire::DecodeNotice(message).body;
  if (const auto* dismissal = std::get_if<Wire::Dismissal>(&body)) {
    Log::Warning("The relay ended the connection: {}", dismissal->reason);
    _cause = dismissal->cause;
    return false;
  }
  const auto* welcome = std::get_if<Wire::Welcome>(&body);
  // Throws for a welcome when a link is already chosen, and for anything else while none is.
  if (!welcome == !_chosen) throw MalformedData("message out of turn");
  if (welcome) {
    _chosen = &link;
    // A candidate that failed earlier may have left its cause here, and later silence must count
    // as a timeout.
    _cause = DisconnectCause::ClientTimeout;
    // Unsigned, so a relay whose clock is behind ours works too: 100 - 300 wraps, and ServerTime
    // at 310 wraps back to 110.
    _clockOffset = welcome->serverTime - ClientTime();
  }
  _lastHeard = Time::RealPrecise();

  if (const auto* pong = std::get_if<Wire::Pong>(&body)) {
    FollowClock(*pong);
  } else {
    if (_inboxBytes > MAX_INBOX_BYTES) throw MalformedData("too much is waiting");
    _inboxBytes += CostOf(message);
    _inbox.push_back(std::move(message));
  }
  return true;
}

// With a usual trip of 40 ms, an answer after 100 ms leaves the clock alone and lifts the average
// to 55. A lasting slowdown thus raises the average until samples pass again.
void RelayConnection::FollowClock(const Wire::Pong& pong) {
  const uint32_t sample = ClientTime() - pong.clientTime;
  // A client time from the future wraps to a huge sample and is dropped here too.
  if (sample > Wire::Timestamp(Wire::SILENCE_TIMEOUT)) return;
  const float usual = _roundTrip.value_or(sample);
  // A slow answer was held up on one of its two ways, and so tells the time badly.
  if (sample <= usual + 1) _clockOffset = pong.serverTime + sample / 2 - ClientTime();
  _roundTrip = usual + (sample - usual) * ROUND_TRIP_SMOOTHING;
}

void RelayConnection::Send(const Wire::Request& request) {
  if (_chosen && !_links.empty()) SendOn(*_chosen, request);
}

void RelayConnection::SendOn(Link& link, const Wire::Request& request) {
  Bytes message = Wire::Encode(request);
  _traffic.sent += message.size();
  link.Send(std::move(message));
}

void RelayConnection::Flush() {
  for (const auto& link : _links) link->Flush();
}

void RelayConnection::Abandon(DisconnectCause cause) {
  _links.clear();
  _inbox.clear();
  _cause = cause;
}

std::optional<Wire::Notice> RelayConnection::TakeNotice() {
  if (_inbox.empty()) return std::nullopt;
  const Bytes message = std::move(_inbox.front());
  _inbox.pop_front();
  _inboxBytes -= CostOf(message);
  return Wire::DecodeNotice(message);
}

std::optional<DisconnectCause> RelayConnection::Loss() const {
  return _links.empty() && _inbox.empty() ? std::optional(_cause) : std::nullopt;
}

uint32_t RelayConnection::ServerTime() const { return ClientTime() + _clockOffset; }
int RelayConnection::RoundTripTime() const { return RoundToInt(_roundTrip.value_or(0)); }

}  // namespace Qel

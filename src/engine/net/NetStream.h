// State that a view's controller sends to the others ten times a second, reliably and in order.
#pragma once

#include "rooms/NetValue.h"

namespace Qel {

struct MessageInfo;

class NetStream {
 public:
  /// For writing.
  NetStream() = default;
  /// For reading.
  explicit NetStream(NetValues values) : _values(std::move(values)), _isWriting(false) {}

  bool IsWriting() const { return _isWriting; }
  bool AtEnd() const { return _next == _values.size(); }
  const NetValues& Values() const { return _values; }

  /// Takes whatever NetValue::Of takes. When nothing is written, nothing is sent.
  template <class T>
  void Write(const T& value) {
    _values.push_back(NetValue::Of(value));
  }

  /// Throws MalformedData, which drops the rest of the message, unless a T comes next.
  template <class T>
  T Read() {
    std::optional<T> value = AtEnd() ? std::nullopt : _values[_next++].As<T>();
    if (!value) throw MalformedData("the stream holds something else");
    return std::move(*value);
  }

 private:
  NetValues _values;
  size_t _next = 0;
  bool _isWriting = true;
};

/// A view observes every component of its own object that has this. Offline it is never called.
class INetObservable {
 public:
  virtual void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) = 0;

 protected:
  ~INetObservable() = default;
};

}  // namespace Qel

/*
 * Turns requests and notices into bytes and back. Writer::Put and Reader::Take are matching sets
 * of overloads that walk a record's fields in the order that FieldsOf gives, so changing that
 * order changes the format on the wire. What breaks a limit throws MalformedData. Each encoder and
 * decoder closes with Finish, which checks the size of what was written or that the message has
 * been read to its end.
 */
#include "rooms/Protocol.h"

#include <climits>

namespace Qel::Wire {
namespace {

void Require(bool condition, const char* complaint) {
  if (!condition) throw MalformedData(complaint);
}

// Binds to const records for the Writer and to changeable ones for the Reader, so that one list of
// fields serves both directions. Types without a branch here must bring their own static Fields.
auto FieldsOf(auto& record) {
  using Record = std::remove_cvref_t<decltype(record)>;
  if constexpr (std::is_same_v<Record, RoomOptions>) {
    return std::tie(record.maxMembers, record.memberTimeToLive, record.isOpen,
                    record.masterOnlyKeys);
  } else if constexpr (std::is_same_v<Record, CustomValue>) {
    return std::tie(record.code, record.bytes);
  } else if constexpr (std::is_same_v<Record, std::monostate>) {
    return std::tie();
  } else if constexpr (std::is_same_v<Record, Vec2>) {
    return std::tie(record.x, record.y);
  } else if constexpr (std::is_same_v<Record, Vec3>) {
    return std::tie(record.x, record.y, record.z);
  } else if constexpr (std::is_same_v<Record, Quat>) {
    return std::tie(record.x, record.y, record.z, record.w);
  } else {
    return Record::Fields(record);
  }
}

/// Makes the variant hold its alternative of that number.
template <class... Types>
void Select(std::variant<Types...>& variant, size_t index) {
  // A number past the end would match no alternative and leave the variant as it was. For index 2,
  // the count below passes 0 and 1 and then puts a default third alternative in place, ready to be
  // filled.
  Require(index < sizeof...(Types), "unknown code");
  size_t i = 0;
  ((i++ == index ? void(variant.template emplace<Types>()) : void()), ...);
}

class Writer {
 public:
  void Put(bool value) { _out.Bool(value); }
  void Put(uint8_t value) { _out.U8(value); }
  void Put(uint32_t timestamp) { _out.U32(timestamp); }
  void Put(DisconnectCause cause) { _out.U8(static_cast<uint8_t>(cause)); }
  void Put(const Bytes& bytes) { _out.Blob(bytes); }
  void Put(int number) {
    // A negative number would become a huge unsigned one. Numbers inside a NetValue may be
    // negative and go through PutContent instead.
    Require(number >= 0, "number is negative");
    _out.VarUint(number);
  }
  void Put(float value) {
    Require(std::isfinite(value), "number is not finite");
    _out.Float(value);
  }
  void Put(const std::string& name) {
    Require(name.size() <= MAX_NAME_SIZE, "name is too long");
    _out.Text(name);
  }
  void Put(const Properties& properties) {
    PutLength(properties.size());
    // The map is walked in key order, so the order in which the keys were set does not show in the
    // bytes.
    for (const auto& [key, value] : properties) {
      Put(key);
      Put(value);
    }
  }
  void Put(const NetValue& value) {
    // Lists of values come back here for each item, so this bounds the recursion. A throw skips
    // the decrement, but the Encode functions then discard the whole writer.
    Require(++_depth <= MAX_NESTING, "values are nested too deeply");
    _out.U8(value.GetContent().index());
    // Goes through PutContent, because int and string have another form inside a value than as
    // fields of a record.
    std::visit([this](const auto& content) { PutContent(content); }, value.GetContent());
    --_depth;
  }
  template <class Item>
  void Put(const std::vector<Item>& items) {
    PutLength(items.size());
    for (const Item& item : items) Put(item);
  }
  template <class... Types>
  void Put(const std::variant<Types...>& message) {
    _out.U8(message.index());
    std::visit([&](const auto& body) { Put(body); }, message);
  }
  // Takes what no other overload matches as well. A number type without its own Put lands here too
  // and fails to compile, instead of being silently converted.
  template <class Record>
  void Put(const Record& record) {
    std::apply([&](const auto&... fields) { (Put(fields), ...); }, FieldsOf(record));
  }

  Bytes Finish(size_t maxSize) {
    // Checked once at the end, when the full size is known.
    Require(_out.Size() <= maxSize, "message is too large");
    return _out.Take();
  }

 private:
  void PutLength(size_t length) {
    Require(length <= MAX_LIST_LENGTH, "list is too long");
    _out.VarUint(length);
  }
  // Inside a value, ints are signed and texts are not names.
  void PutContent(int value) { _out.VarUint(static_cast<uint32_t>(value) << 1 ^ (value >> 31)); }
  void PutContent(const std::string& text) { _out.Text(text); }
  void PutContent(const auto& content) { Put(content); }

  ByteWriter _out;
  int _depth = 0;
};

class Reader {
 public:
  Reader(ByteView message, size_t maxSize) : _in(message) {
    Require(message.size() <= maxSize, "message is too large");
  }

  void Take(bool& value) { value = _in.Bool(); }
  void Take(uint8_t& value) { value = _in.U8(); }
  void Take(uint32_t& timestamp) { timestamp = _in.U32(); }
  void Take(float& value) { value = _in.Float(); }
  void Take(DisconnectCause& cause) { cause = _in.Enum(DisconnectCause::Other); }
  void Take(std::string& name) { name = _in.Text(MAX_NAME_SIZE); }
  void Take(Bytes& bytes) {
    const ByteView blob = _in.Blob();
    bytes.assign(blob.begin(), blob.end());
  }
  void Take(int& number) {
    const uint32_t value = _in.VarUint();
    // A larger number would turn negative in the cast.
    Require(value <= INT_MAX, "number is too large");
    number = static_cast<int>(value);
  }
  void Take(Properties& properties) {
    for (size_t left = _in.Count(MAX_LIST_LENGTH); left > 0; --left) {
      // A key that comes twice keeps its last value.
      Take(properties[_in.Text(MAX_NAME_SIZE)]);
    }
  }
  void Take(NetValue& value) {
    Require(++_depth <= MAX_NESTING, "values are nested too deeply");
    NetValue::Content content;
    // Makes a blank of the announced type, whose only use is to pick the right TakeContent below
    // and to give it a place to read into.
    Select(content, _in.U8());
    std::visit([&](auto& blank) { value = TakeContent(blank); }, content);
    --_depth;
  }
  template <class Item>
  void Take(std::vector<Item>& items) {
    // The list grows item by item, so the announced count alone does not set memory aside.
    for (size_t left = _in.Count(MAX_LIST_LENGTH); left > 0; --left) Take(items.emplace_back());
  }
  template <class... Types>
  void Take(std::variant<Types...>& message) {
    Select(message, _in.U8());
    std::visit([&](auto& body) { Take(body); }, message);
  }
  template <class Record>
  void Take(Record& record) {
    std::apply([&](auto&... fields) { (Take(fields), ...); }, FieldsOf(record));
  }

  void Finish() const { _in.ExpectEnd(); }

 private:
  NetValue TakeContent(std::monostate&) { return {}; }
  // Read without the limit on names, to match how the writer puts texts inside values.
  NetValue TakeContent(std::string&) { return _in.Text(); }
  NetValue TakeContent(int&) {
    // Undoes the writer's folding, which keeps small negative numbers short: 0, -1, 1 and -2
    // travel as 0, 1, 2 and 3. Here 3 becomes 1 with all its bits flipped, which is -2.
    const uint32_t folded = _in.VarUint();
    return static_cast<int>(folded >> 1 ^ -(folded & 1));
  }
  NetValue TakeContent(auto& content) {
    Take(content);
    return std::move(content);
  }

  ByteReader _in;
  int _depth = 0;
};

}  // namespace

Bytes Encode(const Request& request) {
  Writer writer;
  writer.Put(request);
  return writer.Finish(MAX_REQUEST_SIZE);
}

Bytes Encode(const Notice& notice) {
  Writer writer;
  // The sender goes before the body, and DecodeNotice must read them in the same order.
  writer.Put(notice.sender);
  writer.Put(notice.body);
  return writer.Finish(MAX_NOTICE_SIZE);
}

Request DecodeRequest(ByteView message) {
  Reader reader(message, MAX_REQUEST_SIZE);
  Request request;
  reader.Take(request);
  reader.Finish();
  return request;
}

Notice DecodeNotice(ByteView message) {
  Reader reader(message, MAX_NOTICE_SIZE);
  Notice notice;
  reader.Take(notice.sender);
  reader.Take(notice.body);
  reader.Finish();
  return notice;
}

std::optional<int> GreetedVersion(ByteView message) {
  ByteReader reader(message);
  // Reads only the tag and the number after it, so it can answer for a Hello whose later fields
  // this build would not understand. The version must therefore stay the first field of Hello.
  if (reader.U8() != Request(Hello()).index()) return std::nullopt;
  return reader.VarUint();
}

size_t EncodedSize(const Properties& properties) {
  Writer writer;
  writer.Put(properties);
  // Lifts only the limit on the total size; names, lists and nesting that go past their limits
  // still throw.
  return writer.Finish(SIZE_MAX).size();
}

}  // namespace Qel::Wire

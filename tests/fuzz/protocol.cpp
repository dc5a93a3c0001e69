// Whatever arrives as a message, the decoders throw MalformedData or give a message that encodes.
#include "rooms/Protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qel;
  const ByteView message(data, size);
  try {
    Wire::Encode(Wire::DecodeRequest(message));
  } catch (const MalformedData&) {
  }
  try {
    Wire::Encode(Wire::DecodeNotice(message));
  } catch (const MalformedData&) {
  }
  try {
    Wire::GreetedVersion(message);
  } catch (const MalformedData&) {
  }
  return 0;
}

// Hashing, encryption and Base64.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Bytes.h"

namespace Qel::Cipher {

using Key = std::array<uint8_t, 32>;
using InitVector = std::array<uint8_t, 16>;

Key Sha256(ByteView data);

/// AES-256 in CBC mode with PKCS7 padding. Empty on failure, such as bad padding.
std::optional<Bytes> Encrypt(ByteView plain, const Key& key, const InitVector& vector);
std::optional<Bytes> Decrypt(ByteView encrypted, const Key& key, const InitVector& vector);

/// The standard alphabet, padded.
std::string ToBase64(ByteView data);
std::optional<Bytes> FromBase64(std::string_view text);

/// Unpredictable bytes from the system, for identifiers.
Bytes RandomBytes(size_t count);

}  // namespace Qel::Cipher

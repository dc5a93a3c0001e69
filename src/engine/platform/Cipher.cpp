/*
 * Wraps OpenSSL's hashing, AES, Base64 and random numbers. Encrypt and Decrypt differ only in the
 * flag that they hand to RunAes, so both share its buffer sizes and failure handling. AES and
 * Base64 decoding report failure as an empty optional, while a missing digest or random source
 * throws.
 */
#include "engine/platform/Cipher.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Qel::Cipher {
namespace {

std::optional<Bytes> RunAes(bool encrypt, ByteView input, const Key& key,
                            const InitVector& vector) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
      EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so 32 bytes encrypt to 48; the extra room covers that.
  Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
  int body = 0, tail = 0;
  const bool succeeded = context &&
                         EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                           vector.data(), encrypt) &&
                         EVP_CipherUpdate(context.get(), output.data(), &body, input.data(),
                                          static_cast<int>(input.size())) &&
                         EVP_CipherFinal_ex(context.get(), output.data() + body, &tail);
  if (!succeeded) return std::nullopt;
  // The update gives out whole blocks and the final call the rest, so the true length is known
  // only now.
  output.resize(body + tail);
  return output;
}

}  // namespace

Key Sha256(ByteView data) {
  Key digest;
  if (!EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return digest;
}

std::optional<Bytes> Encrypt(ByteView plain, const Key& key, const InitVector& vector) {
  return RunAes(true, plain, key, vector);
}

std::optional<Bytes> Decrypt(ByteView encrypted, const Key& key, const InitVector& vector) {
  return RunAes(false, encrypted, key, vector);
}

std::string ToBase64(ByteView data) {
  // Each group of up to three bytes becomes four characters, and OpenSSL adds a zero byte: 4 bytes
  // need 6 / 3 * 4 + 1 = 9. The resize drops that zero.
  Bytes text((data.size() + 2) / 3 * 4 + 1);
  text.resize(EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size())));
  return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
  if (text.empty()) return Bytes();
  // Without a '=' the search gives npos, which min turns into a padding of 0.
  const size_t padding = text.size() - std::min(text.find('='), text.size());
  if (text.size() % 4 != 0 || padding > 2 || (padding == 2 && text.back() != '='))
    return std::nullopt;
  Bytes data(text.size() / 4 * 3);
  const int size =
      EVP_DecodeBlock(data.data(), AsBytes(text).data(), static_cast<int>(text.size()));
  if (size != static_cast<int>(data.size())) return std::nullopt;
  // OpenSSL decodes padding as zero bytes and counts them: "QUI=" gives 3 bytes, of which 2 are
  // data.
  data.resize(data.size() - padding);
  return data;
}

Bytes RandomBytes(size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("The system has no random numbers");
  }
  return bytes;
}

}  // namespace Qel::Cipher

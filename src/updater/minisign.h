// Minisign signatures, checked with libsodium. A signature is accepted only
// when all three hold: it names the configured key's id, its Ed25519
// signature covers the data (raw for the legacy "Ed" form, the BLAKE2b-512
// digest for the prehashed "ED" form), and the global signature covers the
// signature together with the trusted comment, so the comment cannot be
// swapped.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"

namespace talvora::updater {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  enum class Form { Legacy, Prehashed };
  Form form = Form::Prehashed;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// The configured key: the base64 text of a minisign public-key file (comment
// line and key line), or the key line on its own.
Result<PublicKey> parse_public_key(std::string_view configured);

// The text of a minisign signature file (four lines).
Result<Signature> parse_signature_file(std::string_view file_text);

// The manifest's form: the signature file's contents, base64-encoded.
Result<Signature> parse_signature(std::string_view base64_text);

Status verify_signature(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data);

// Key ids as minisign prints them: the little-endian number in upper-case hex.
std::string key_id_text(const KeyId& id);

}  // namespace talvora::updater

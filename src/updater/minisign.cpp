/*
 * Decodes minisign keys and signatures and checks downloaded bytes against them. parse_signature
 * removes the outer base64 and passes the text to parse_signature_file, which splits it into four
 * lines and decodes the second and fourth; parse_public_key unwraps the key in a similar way. Both
 * yield fixed-layout structs for verify_signature, so format errors surface before any
 * cryptography starts. verify_signature compares key ids, then checks the signature over the data,
 * then the global signature.
 */
#include "updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace talvora::updater {
namespace {

// Generous bounds: a real signature file is a few hundred bytes.
constexpr std::size_t kMaxSignatureText = 64 * 1024;

// sodium_init returns 0 on success, 1 when already initialised and -1 on failure, so both
// non-negative results count as ready. The function-local static runs it once, even with several
// threads arriving together.
bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  // Four characters carry three bytes, and the extra 3 cover an incomplete last group: 56
  // characters get a 45-byte buffer for 42 bytes of output.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // Given an end pointer, sodium can stop at a character it does not know and still return 0, so
  // comparing `end` with the end of the text is what refuses trailing junk.
  const char* end = nullptr;
  // Line breaks and spaces around the text are tolerated; anything else that
  // is not base64 is an error.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

// The returned views point into `text`, so its buffer must outlive them. A final newline adds no
// empty line: "a\nb\n" gives two lines.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
// The trailing space belongs to the prefix, so the comment kept for the global check starts right
// after it.
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

Result<PublicKey> public_key_from_line(std::string_view line) {
  const auto bytes = base64_decode(line);
  // Two algorithm bytes, an 8-byte key id and a 32-byte key make 42 bytes, which is why the copies
  // below start at offsets 2 and 10.
  if (!bytes || bytes->size() != 2 + 8 + 32) return make_error("the update public key is not a minisign public key");
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    return make_error("the update public key uses an unsupported algorithm");
  }
  PublicKey key;
  std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
  std::copy_n(bytes->begin() + 10, 32, key.key.begin());
  return key;
}

}  // namespace

std::string key_id_text(const KeyId& id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // The least significant byte is stored first, so walking backwards prints the bytes 01 02 03 04
  // 05 06 07 08 as "0807060504030201".
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    text += kHex[*it >> 4];
    text += kHex[*it & 0xf];
  }
  return text;
}

Result<PublicKey> parse_public_key(std::string_view configured) {
  const auto decoded = base64_decode(configured);
  if (!decoded) return make_error("the update public key is not valid base64");
  const std::string_view file(reinterpret_cast<const char*>(decoded->data()), decoded->size());
  const std::vector<std::string_view> lines = split_lines(file);
  if (!lines.empty() && starts_with(lines[0], kUntrustedPrefix)) {
    if (lines.size() < 2) return make_error("the update public key file has no key line");
    return public_key_from_line(lines[1]);
  }
  // A bare key line is base64 as well, so it passes the first decode, but its bytes do not begin
  // with the comment prefix. The configured text itself is then decoded as the key line.
  return public_key_from_line(configured);
}

Result<Signature> parse_signature_file(std::string_view file_text) {
  if (file_text.size() > kMaxSignatureText) return make_error("the update signature is too long");
  std::vector<std::string_view> lines = split_lines(file_text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() != 4 || !starts_with(lines[0], kUntrustedPrefix) || !starts_with(lines[2], kTrustedPrefix)) {
    return make_error("the update signature is not a minisign signature file");
  }

  const auto signature_bytes = base64_decode(lines[1]);
  if (!signature_bytes || signature_bytes->size() != 2 + 8 + 64) {
    return make_error("the update signature line is malformed");
  }
  Signature signature;
  const std::uint8_t a = (*signature_bytes)[0];
  const std::uint8_t b = (*signature_bytes)[1];
  if (a == 'E' && b == 'd') {
    signature.form = Signature::Form::Legacy;
  } else if (a == 'E' && b == 'D') {
    signature.form = Signature::Form::Prehashed;
  } else {
    return make_error("the update signature uses an unsupported algorithm");
  }
  std::copy_n(signature_bytes->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(signature_bytes->begin() + 10, 64, signature.signature.begin());

  // Copied into a string because `lines` only views the caller's buffer, which in parse_signature
  // is a local that ends with the call.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  const auto global = base64_decode(lines[3]);
  if (!global || global->size() != 64) return make_error("the update signature's global signature is malformed");
  std::copy_n(global->begin(), 64, signature.global_signature.begin());
  return signature;
}

Result<Signature> parse_signature(std::string_view base64_text) {
  if (base64_text.size() > kMaxSignatureText) return make_error("the update signature is too long");
  const auto decoded = base64_decode(base64_text);
  if (!decoded) {
    return make_error(
        "the update signature is not valid base64: the manifest must carry the contents of the .sig file, "
        "base64-encoded");
  }
  return parse_signature_file(std::string_view(reinterpret_cast<const char*>(decoded->data()), decoded->size()));
}

Status verify_signature(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data) {
  if (!sodium_ready()) return make_error("the signature library could not be initialised");
  // The id is only a label for the key; comparing it first turns a wrong key into a clear message
  // instead of a failed match.
  if (signature.key_id != key.key_id) {
    return make_error("the update was signed with another key (key id " + key_id_text(signature.key_id) +
                      ", expected " + key_id_text(key.key_id) + ")");
  }

  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  const std::uint8_t* message = data.data();
  std::size_t message_length = data.size();
  if (signature.form == Signature::Form::Prehashed) {
    static_assert(crypto_generichash_BYTES_MAX == 64, "minisign prehashes with BLAKE2b-512");
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    message = digest.data();
    message_length = digest.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), message, message_length, key.key.data()) != 0) {
    return make_error("the update's signature does not match its contents");
  }

  // The order matters: the 64 signature bytes, then the comment without its prefix. A 20-byte
  // comment makes an 84-byte message.
  std::vector<std::uint8_t> global_message(signature.signature.begin(), signature.signature.end());
  global_message.insert(global_message.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(), global_message.size(),
                                  key.key.data()) != 0) {
    return make_error("the update signature's trusted comment has been altered");
  }
  return Status::success();
}

}  // namespace talvora::updater

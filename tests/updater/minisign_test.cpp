// The verifier is checked against Debian's minisign program: the tool makes
// the keys and signatures, and for every tampered case the tool's own
// verdict is compared with ours.
#include "updater/minisign.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/tools.h"

namespace talvora::updater {
namespace {

using test::MinisignKey;
using test::SignatureForm;

// Keys and test file are made once and shared by all tests of the suite. Tests must therefore not
// change file_ on disk; one that needs other data edits a copy in memory.
class MinisignTest : public testing::Test {
 protected:
  // The second key has its own key id and serves for signatures that are genuine but come from the
  // wrong signer.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test::TempDir>();
    key_ = test::make_minisign_key(dir_->path(), "release");
    other_key_ = test::make_minisign_key(dir_->path(), "other");
    file_ = dir_->path() / "installer.bin";
    std::vector<std::uint8_t> bytes(100'000);
    // The pattern is the same on every run and steps through all 256 byte values before it
    // repeats, since 31 is odd: 7, 38, 69 and so on, with the cast keeping the low eight bits.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    test::write_bytes(file_, bytes);
  }
  // Removes the folder when the suite ends instead of leaving it to the destruction of statics at
  // program exit.
  static void TearDownTestSuite() { dir_.reset(); }

  static PublicKey public_key(const MinisignKey& key) {
    auto parsed = parse_public_key(key.configured);
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.value();
  }

  // Our verdict on a signature file's text over the test file.
  static Status verify_text(const MinisignKey& key, const std::string& signature_text) {
    // parse_signature takes the text as a manifest carries it, that is with the whole signature
    // file encoded in base64 once more.
    auto signature = parse_signature(test::base64(signature_text));
    // Parse errors and failed checks leave through the same Status, so callers can compare message
    // texts without knowing which step refused.
    if (!signature) return make_error(signature.error());
    return verify_signature(public_key(key), signature.value(), test::read_bytes(file_));
  }

  static inline std::unique_ptr<test::TempDir> dir_;
  static inline MinisignKey key_;
  static inline MinisignKey other_key_;
  static inline std::filesystem::path file_;
};

// A final newline adds no empty last line: "a\nb\n" gives "a" and "b". Empty lines in the middle
// are kept.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a further newline, end is npos and the count becomes huge; substr cuts it to what is
    // left, and the loop then stops.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Undoes lines_of for text that ends in a newline, so an edited signature differs from the good
// one only in the edited line.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Collects six bits per character and gives out a byte as soon as eight are there. For "TQ==" the
// values 19 and 16 make 1232; shifted right by the four spare bits that is 77, the letter M.
std::string decode_base64_line(const std::string& line) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  int bits = 0;
  unsigned value = 0;
  for (char c : line) {
    const std::size_t index = kAlphabet.find(c);
    // Padding is skipped here, like any character outside the alphabet, and the spare bits it
    // leaves at the end are dropped.
    if (index == std::string::npos) continue;
    // Old bits run off the top of the unsigned value, which is harmless: at most twelve bits are
    // still wanted at any time.
    value = (value << 6) | static_cast<unsigned>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((value >> bits) & 0xff);
    }
  }
  return bytes;
}

// Decodes a base64 line, lets `change` edit the bytes, encodes it again.
std::string edit_base64_line(const std::string& line, const std::function<void(std::string&)>& change) {
  std::string bytes = decode_base64_line(line);
  change(bytes);
  return test::base64(bytes);
}

TEST_F(MinisignTest, AcceptsBothFormsMadeByTheReferenceTool) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    const std::string signature = test::minisign_sign(key_, file_, "timestamp:1700000000\tfile:installer.bin", form);
    // The tool has to accept its own signature first; otherwise a refusal by the verifier would
    // say nothing.
    ASSERT_TRUE(test::minisign_accepts(key_, file_, signature));
    const Status verdict = verify_text(key_, signature);
    EXPECT_TRUE(verdict.ok()) << verdict.error();
  }
  // The prehashed form says so in its algorithm bytes.
  auto parsed = parse_signature(test::base64(test::minisign_sign(key_, file_, "t", SignatureForm::Prehashed)));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().form, Signature::Form::Prehashed);
  EXPECT_EQ(parsed.value().trusted_comment, "t");
}

// A signature file has four lines: an untrusted comment, the signature, the trusted comment and
// the global signature. The second line decodes to two algorithm bytes, eight bytes of key id and
// 64 bytes of signature. Each case changes one of these parts, and the message has to show which
// check caught it.
TEST_F(MinisignTest, RefusesWhatTheReferenceToolRefuses) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    const std::string good = test::minisign_sign(key_, file_, "timestamp:1700000000", form);
    const std::vector<std::string> lines = lines_of(good);
    ASSERT_EQ(lines.size(), 4u);

    std::vector<std::string> altered_comment = lines;
    // The global signature covers the trusted comment, so new text under the old global signature
    // has to fail.
    altered_comment[2] = "trusted comment: timestamp:1900000000";
    std::vector<std::string> flipped_signature = lines;
    // Byte 20 lies behind the ten bytes of algorithm and key id, so it belongs to the signature.
    // The global signature covers those bytes too, yet the expected message is about the file:
    // that check comes first.
    flipped_signature[1] = edit_base64_line(lines[1], [](std::string& b) { b[20] = static_cast<char>(b[20] ^ 1); });
    std::vector<std::string> flipped_global = lines;
    // This line holds nothing but the global signature, so its first byte will do.
    flipped_global[3] = edit_base64_line(lines[3], [](std::string& b) { b[0] = static_cast<char>(b[0] ^ 1); });
    // The other key's signature relabelled with our key id: the id matches,
    // the signature must still fail.
    const std::vector<std::string> foreign =
        lines_of(test::minisign_sign(other_key_, file_, "timestamp:1700000000", form));
    std::vector<std::string> relabelled = foreign;
    // Skips the two algorithm bytes and takes the eight of the key id.
    const std::string our_key_id = decode_base64_line(lines[1]).substr(2, 8);
    relabelled[1] = edit_base64_line(foreign[1], [&](std::string& b) { b.replace(2, 8, our_key_id); });
    // Switching the algorithm bytes between "Ed" and "ED".
    std::vector<std::string> switched_form = lines;
    // The signature bytes stay valid for the other form, but are now checked against the hash
    // instead of the file's bytes, or the other way round.
    switched_form[1] = edit_base64_line(lines[1], [](std::string& b) { b[1] = b[1] == 'd' ? 'D' : 'd'; });

    const struct {
      const char* name;
      std::string signature;
      const char* message_part;
    } rows[] = {
        {"altered trusted comment", join_lines(altered_comment), "trusted comment"},
        {"changed signature byte", join_lines(flipped_signature), "does not match"},
        {"changed global signature byte", join_lines(flipped_global), "trusted comment"},
        {"signed with another key", join_lines(foreign), "another key"},
        {"another key's signature under our key id", join_lines(relabelled), "does not match"},
        {"switched prehash flag", join_lines(switched_form), "does not match"},
    };
    for (const auto& row : rows) {
      // If the tool accepted a case, the edit would not have broken the signature and the
      // comparison below would be meaningless.
      EXPECT_FALSE(test::minisign_accepts(key_, file_, row.signature)) << row.name << ": the tool accepts it";
      const Status verdict = verify_text(key_, row.signature);
      ASSERT_FALSE(verdict.ok()) << row.name;
      EXPECT_NE(verdict.error().find(row.message_part), std::string::npos) << row.name << ": " << verdict.error();
    }
  }
}

TEST_F(MinisignTest, OneChangedByteOfTheDataIsRefused) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    const std::string signature = test::minisign_sign(key_, file_, "t", form);
    std::vector<std::uint8_t> data = test::read_bytes(file_);
    // Flips a single bit of byte 50,000. The data is passed to verify_signature directly because
    // verify_text reads the unchanged file from disk.
    data[data.size() / 2] ^= 0x40;
    auto parsed = parse_signature(test::base64(signature));
    ASSERT_TRUE(parsed.ok());
    const Status verdict = verify_signature(public_key(key_), parsed.value(), data);
    ASSERT_FALSE(verdict.ok());
    EXPECT_NE(verdict.error().find("does not match"), std::string::npos) << verdict.error();
  }
}

// All of these are refused by parse_signature alone, before any key or file is involved.
TEST_F(MinisignTest, MalformedSignatureTextIsAnErrorNotACrash) {
  const std::string good = test::minisign_sign(key_, file_, "t");
  const std::vector<std::string> lines = lines_of(good);
  // AAAA is valid base64 but decodes to three bytes, far fewer than either signature line needs.
  // Swapping the last two lines keeps their contents intact and still fails, because their order
  // is fixed.
  const struct {
    std::string manifest_value;
    const char* message_part;
  } rows[] = {
      {"this is not base64!", ".sig file"},
      {good, ".sig file"},  // the file's text itself, not base64-encoded
      {test::base64(""), "not a minisign signature"},
      {test::base64(lines[0] + "\n" + lines[1] + "\n"), "not a minisign signature"},
      {test::base64(lines[0] + "\n" + lines[1] + "\n" + lines[3] + "\n" + lines[2] + "\n"), "not a minisign signature"},
      {test::base64(lines[0] + "\nAAAA\n" + lines[2] + "\n" + lines[3] + "\n"), "malformed"},
      {test::base64(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\nAAAA\n"), "malformed"},
      {test::base64(lines[0] + "\n" + edit_base64_line(lines[1], [](std::string& b) { b[0] = 'X'; }) + "\n" + lines[2] +
                    "\n" + lines[3] + "\n"),
       "unsupported"},
  };
  for (const auto& row : rows) {
    auto parsed = parse_signature(row.manifest_value);
    ASSERT_FALSE(parsed.ok()) << row.manifest_value;
    EXPECT_NE(parsed.error().find(row.message_part), std::string::npos) << parsed.error();
  }
  // Windows line endings are fine.
  std::string crlf;
  // The carriage return must not count as part of the trusted comment, or the global signature
  // over that comment would no longer match.
  for (const std::string& line : lines) crlf += line + "\r\n";
  EXPECT_TRUE(verify_text(key_, crlf).ok());
}

TEST_F(MinisignTest, PublicKeyAsConfiguredOrAsTheBareKeyLine) {
  const PublicKey from_file = public_key(key_);
  const std::vector<std::string> pub_lines = lines_of(test::read_text(key_.public_file));
  // The second line of the public key file is the key itself, without the comment above it.
  auto from_line = parse_public_key(pub_lines[1]);
  ASSERT_TRUE(from_line.ok()) << from_line.error();
  EXPECT_EQ(from_line.value().key, from_file.key);
  EXPECT_EQ(from_line.value().key_id, from_file.key_id);
  // The id as minisign prints it in the comment line.
  EXPECT_NE(pub_lines[0].find(key_id_text(from_file.key_id)), std::string::npos) << pub_lines[0];
  // Base64 writes three bytes as four characters, so 152 characters hold 112 to 114 bytes: the
  // whole two-line file, not the bare key line.
  EXPECT_EQ(key_.configured.size(), 152u);

  // The last row turns the algorithm bytes "Ed" into "ED". That tag is valid in a signature, where
  // it marks the prehashed form, but not in a public key.
  for (const std::string& bad : {std::string(""), std::string("%%%"), test::base64("untrusted comment: x\n"),
                                 test::base64("untrusted comment: x\nAAAA\n"),
                                 edit_base64_line(pub_lines[1], [](std::string& b) { b[1] = 'D'; })}) {
    EXPECT_FALSE(parse_public_key(bad).ok()) << bad;
  }
}

}  // namespace
}  // namespace talvora::updater

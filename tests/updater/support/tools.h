// Helpers for tests that need real files and Debian's own tools (minisign,
// openssl, zip, tar) to make their fixtures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvora::test {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Runs a program (no shell) in `cwd`, output discarded; returns its exit code.
int run(const std::vector<std::string>& argv, const std::filesystem::path& cwd = {});

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file);
std::string read_text(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void write_text(const std::filesystem::path& file, const std::string& text);

std::string base64(const std::string& bytes);

// A minisign key pair made by the minisign program, without a password.
struct MinisignKey {
  std::filesystem::path public_file;
  std::filesystem::path secret_file;
  std::string configured;  // base64 of the public-key file, as the program is configured
};
MinisignKey make_minisign_key(const std::filesystem::path& folder, const std::string& name);

enum class SignatureForm { Prehashed, Legacy };

// Signs `file` with minisign; returns the signature file's text.
std::string minisign_sign(const MinisignKey& key, const std::filesystem::path& file, const std::string& trusted_comment,
                          SignatureForm form = SignatureForm::Prehashed);

// Whether the reference tool accepts `signature_text` for `file`.
bool minisign_accepts(const MinisignKey& key, const std::filesystem::path& file, const std::string& signature_text);

// Bytes that look like an ELF program for this machine: the running test's
// own 20-byte header, then `marker` so versions can be told apart.
std::vector<std::uint8_t> fake_program(const std::string& marker, const std::string& version = "");

}  // namespace talvora::test

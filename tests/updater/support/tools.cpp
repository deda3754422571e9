/*
 * Gives tests temporary folders, whole-file reading and writing, and fixtures made by outside
 * programs. The minisign helpers build an argument list, hand it to run() and judge the result by
 * exit code; key and signature texts then come back through the file helpers. Setup failures
 * throw, so a test doesn't go on with a missing fixture, while minisign_accepts() reports a
 * refusal as false.
 */
#include "support/tools.h"

#include "updater/version_note.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace talvora::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "talvora-test-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer, and
  // `pattern` afterwards holds the real folder name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code is used because an exception leaving a destructor would end
  // the test run.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

int run(const std::vector<std::string>& argv, const fs::path& cwd) {
  // fork + exec keeps the arguments away from any shell. Everything the
  // child needs is prepared first: other threads may hold locks at fork time.
  std::vector<char*> args;
  // The pointers refer to the strings in `argv`, which outlive the exec; the null added below
  // marks the end of the list for execvp.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string folder = cwd.string();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A failed chdir or exec ends the child with 127. _exit skips exit handlers and the flushing
    // of stdio buffers copied from the parent, which would otherwise print pending test output
    // twice.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is tried again until the child's status arrives.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  // A child killed by a signal has no exit code; 128 stands in, so callers that test for zero see
  // a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = read_bytes(file);
  return std::string(bytes.begin(), bytes.end());
}

void write_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, since writing to a failed stream leaves it
  // failed.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void write_text(const fs::path& file, const std::string& text) {
  write_bytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5, 46
  // and so "TWFu".
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    // One byte left fills two characters, padded with two signs: "M" gives "TQ==".
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes left fill three characters and one sign: "Ma" gives "TWE=".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

MinisignKey make_minisign_key(const fs::path& folder, const std::string& name) {
  MinisignKey key{folder / (name + ".pub"), folder / (name + ".key"), {}};
  // -W makes the key without a password, so nothing prompts while input is /dev/null; -f
  // overwrites an existing pair of the same name.
  if (run({MINISIGN_PROGRAM, "-G", "-W", "-f", "-p", key.public_file, "-s", key.secret_file}) != 0) {
    throw std::runtime_error("minisign -G failed");
  }
  key.configured = base64(read_text(key.public_file));
  return key;
}

std::string minisign_sign(const MinisignKey& key, const fs::path& file, const std::string& trusted_comment,
                          SignatureForm form) {
  // The signature lands beside the signed file, so signing the same file again replaces the
  // earlier one.
  const fs::path signature = file.string() + ".minisig";
  std::vector<std::string> argv = {MINISIGN_PROGRAM, "-S", "-s",           key.secret_file, "-m", file, "-x",
                                   signature,        "-t", trusted_comment};
  if (form == SignatureForm::Legacy) argv.push_back("-l");
  if (run(argv) != 0) throw std::runtime_error("minisign -S failed");
  return read_text(signature);
}

bool minisign_accepts(const MinisignKey& key, const fs::path& file, const std::string& signature_text) {
  // A separate name keeps the check from overwriting the signature that minisign_sign() left
  // beside the file. Any non-zero exit counts as a refusal, even when minisign could not be
  // started.
  const fs::path signature = file.string() + ".check.minisig";
  write_text(signature, signature_text);
  return run({MINISIGN_PROGRAM, "-V", "-q", "-p", key.public_file, "-m", file, "-x", signature}) == 0;
}

std::vector<std::uint8_t> fake_program(const std::string& marker, const std::string& version) {
  // Twenty bytes cover the ELF identification (16), the file type (2) and the machine (2). An
  // empty `version` leaves the version note out altogether.
  std::vector<std::uint8_t> header(20);
  std::ifstream self("/proc/self/exe", std::ios::binary);
  self.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  header.insert(header.end(), marker.begin(), marker.end());
  if (!version.empty()) {
    const std::string note = updater::version_note(version);
    header.insert(header.end(), note.begin(), note.end());
  }
  return header;
}

}  // namespace talvora::test

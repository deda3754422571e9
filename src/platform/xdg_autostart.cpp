/*
 * Turns starting at login on and off by writing, deleting and reading one desktop entry per name
 * in the user's configuration folder. Enabling builds the whole text in memory, writes it to a
 * temporary file and renames that over the target, so a reader finds either the old entry or the
 * complete new one. No state is kept between calls: the folder is worked out from the environment
 * each time, so enabling, disabling and querying meet at the same file only while those variables
 * stay the same.
 */
#include "platform/xdg_autostart.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace talvora::platform {
namespace fs = std::filesystem;

namespace {

fs::path config_home() {
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask; with HOME unset or
  // empty too, the result is "/.config".
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".config";
}

// Exec keys are parsed by the desktop as a command line: quote the path and
// escape the characters that stay special inside quotes. Then the whole value
// is a desktop-entry string, where a backslash is escaped once more.
std::string exec_value(const fs::path& exe) {
  const std::string path = exe.string();
  if (path.find_first_of(" \t\n\"'\\><~|&;$*?#()`=%") == std::string::npos) return path;
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  // Second layer of escaping: the path /a$b was quoted above as "/a\$b" and leaves this loop as
  // "/a\\$b".
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  // A literal "%" would start a field code.
  std::string out;
  for (char c : value) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

// Keys of a desktop entry, read just well enough to tell enabled from not.
bool entry_disabled(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return true;
  }
  return false;
}

}  // namespace

fs::path xdg_autostart_dir() { return config_home() / "autostart"; }

fs::path xdg_autostart_path(const std::string& name) { return xdg_autostart_dir() / (name + ".desktop"); }

std::string xdg_autostart_entry(const std::string& name, const fs::path& exe_path) {
  std::ostringstream out;
  out << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Version=1.0\n"
      << "Name=" << name << "\n"
      << "Comment=" << name << " startup script\n"
      << "Exec=" << exec_value(exe_path) << "\n"
      << "StartupNotify=false\n"
      << "Terminal=false\n"
      << "X-GNOME-Autostart-enabled=true\n";
  return out.str();
}

Status xdg_autostart_enable(const std::string& name, const fs::path& exe_path) {
  std::error_code ec;
  const fs::path dir = xdg_autostart_dir();
  fs::create_directories(dir, ec);
  if (ec) return make_error("autostart: " + dir.string() + ": " + ec.message());

  const fs::path target = xdg_autostart_path(name);
  // The temporary file sits beside the target because a rename cannot cross file systems.
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << xdg_autostart_entry(name, exe_path);
    // Closing flushes the buffer, so a full disk is seen by the check below and the old entry
    // stays in place.
    file.close();
    if (!file) return make_error("autostart: could not write " + temp.string());
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return make_error("autostart: could not write " + target.string());
  }
  return Status::success();
}

Status xdg_autostart_disable(const std::string& name) {
  std::error_code ec;
  // For a missing file, remove returns false and leaves `ec` clear.
  fs::remove(xdg_autostart_path(name), ec);
  if (ec) return make_error("autostart: " + ec.message());
  return Status::success();
}

bool xdg_autostart_is_enabled(const std::string& name) {
  std::ifstream file(xdg_autostart_path(name), std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  return !entry_disabled(text.str());
}

Result<fs::path> current_executable_path() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return make_error("executable path: " + ec.message());
  return exe;
}

}  // namespace talvora::platform

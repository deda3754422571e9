/*
 * Builds the command that starts an NSIS or MSI installer and does the quoting Windows needs to
 * split a command line back into the same arguments. The two command builders return separate
 * arguments, and join_windows_args turns such a list into one text. The MSI builder already quotes
 * the program's arguments once, because they travel inside a single property value.
 */
#include "updater/windows_installer.h"

namespace talvora::updater {
namespace {

// `suffix` must be given in lower case, since only the characters of `text` are folded.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

CommandLine nsis_command(std::string_view installer_path, WindowsInstallMode mode,
                         const std::vector<std::string>& program_args) {
  CommandLine command{std::string(installer_path), {}};
  switch (mode) {
    case WindowsInstallMode::Passive: command.args = {"/P", "/R"}; break;
    case WindowsInstallMode::Quiet: command.args = {"/S", "/R"}; break;
    case WindowsInstallMode::BasicUi: break;
  }
  command.args.push_back("/UPDATE");
  // "/ARGS" has to stay the last switch: what follows it belongs to the restarted program, so a
  // switch added later would be passed on as one of its arguments.
  command.args.push_back("/ARGS");
  command.args.insert(command.args.end(), program_args.begin(), program_args.end());
  return command;
}

CommandLine msi_command(std::string_view system_root, std::string_view package_path, WindowsInstallMode mode,
                        const std::vector<std::string>& program_args) {
  std::string program = "msiexec.exe";
  if (!system_root.empty()) {
    // Trailing separators are dropped so that "C:\Windows\" and "C:\Windows" both give
    // "C:\Windows\System32\msiexec.exe".
    std::string root(system_root);
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    program = root + "\\System32\\msiexec.exe";
  }
  const char* mode_arg = "/passive";
  switch (mode) {
    case WindowsInstallMode::Passive: mode_arg = "/passive"; break;
    case WindowsInstallMode::Quiet: mode_arg = "/quiet"; break;
    case WindowsInstallMode::BasicUi: mode_arg = "/qb+"; break;
  }
  // msiexec hands LAUNCHAPPARGS to the restarted program as one command line,
  // so each argument is quoted inside it.
  std::string launch_args;
  for (const std::string& arg : program_args) {
    if (!launch_args.empty()) launch_args += ' ';
    launch_args += quote_windows_arg(arg, Quoting::Always);
  }
  return {program,
          {"/i", std::string(package_path), mode_arg, "/promptrestart", "AUTOLAUNCHAPP=True",
           "LAUNCHAPPARGS=" + launch_args}};
}

std::string quote_windows_arg(std::string_view arg, Quoting quoting) {
  // An empty argument is quoted even when quoting is optional, as it would otherwise vanish from
  // the command line.
  if (quoting == Quoting::WhenNeeded && !arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos)
    return std::string(arg);
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled and one more escapes the quote itself: a\"b has one
      // backslash and becomes "a\\\"b" with three.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string join_windows_args(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& arg : args) {
    // No quoted argument is ever empty text, so an empty `out` can only mean that this is the
    // first one.
    if (!out.empty()) out += ' ';
    out += quote_windows_arg(arg);
  }
  return out;
}

std::optional<std::size_t> windows_installer_member(const std::vector<std::string>& member_names) {
  for (std::size_t i = 0; i < member_names.size(); ++i) {
    if (ends_with_ignoring_case(member_names[i], ".exe") || ends_with_ignoring_case(member_names[i], ".msi")) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace talvora::updater

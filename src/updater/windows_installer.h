// How a Windows build starts its installer. Pure functions: they build the
// program and arguments handed to the Windows shell, so every mode is
// checked by table on any machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvora::updater {

// The install mode of the application description; this program uses Passive.
enum class WindowsInstallMode { Passive, Quiet, BasicUi };

struct CommandLine {
  std::string program;
  std::vector<std::string> args;
};

// NSIS installer: mode arguments ("/P" "/R" passive, "/S" "/R" quiet, none
// for the basic interface), then "/UPDATE", "/ARGS" and the program's own
// arguments, which the installer passes to the restarted program.
CommandLine nsis_command(std::string_view installer_path, WindowsInstallMode mode,
                         const std::vector<std::string>& program_args);

// MSI package through the system's msiexec.exe (under `system_root`, e.g.
// "C:\\Windows"; plain "msiexec.exe" when unknown).
CommandLine msi_command(std::string_view system_root, std::string_view package_path, WindowsInstallMode mode,
                        const std::vector<std::string>& program_args);

enum class Quoting { WhenNeeded, Always };

// One argument quoted so that the Windows command-line parser gives it back
// unchanged (backslashes doubled only before a quote or the closing quote).
std::string quote_windows_arg(std::string_view arg, Quoting quoting = Quoting::WhenNeeded);

// The parameters text for the shell: every argument quoted when needed,
// separated by spaces.
std::string join_windows_args(const std::vector<std::string>& args);

// In a ZIP update for Windows, the member that is the installer: the first
// whose name ends in ".exe" or ".msi" (any case).
std::optional<std::size_t> windows_installer_member(const std::vector<std::string>& member_names);

}  // namespace talvora::updater

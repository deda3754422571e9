/*
 * Checks how installer command lines are built for NSIS and MSI packages, how arguments are quoted
 * for Windows, and how an installer is picked from a list of zip members. The functions under test
 * take and return plain values, so no installer is started. Backslashes and quotes are escaped
 * once more by C++ here, so the real text is shorter than it looks.
 */
#include "updater/windows_installer.h"

#include <gtest/gtest.h>

namespace talvora::updater {
namespace {

using Args = std::vector<std::string>;

TEST(WindowsInstaller, NsisArgumentsForEachMode) {
  // The program's own arguments come after /ARGS, unquoted and as separate items. BasicUi has
  // neither a display switch nor /R.
  const struct {
    WindowsInstallMode mode;
    Args program_args;
    Args expected;
  } rows[] = {
      {WindowsInstallMode::Passive, {}, {"/P", "/R", "/UPDATE", "/ARGS"}},
      {WindowsInstallMode::Quiet, {}, {"/S", "/R", "/UPDATE", "/ARGS"}},
      {WindowsInstallMode::BasicUi, {}, {"/UPDATE", "/ARGS"}},
      {WindowsInstallMode::Passive,
       {"--minimized", "C:\\a b"},
       {"/P", "/R", "/UPDATE", "/ARGS", "--minimized", "C:\\a b"}},
  };
  for (const auto& row : rows) {
    const CommandLine command = nsis_command("C:\\Temp\\talvora-setup.exe", row.mode, row.program_args);
    EXPECT_EQ(command.program, "C:\\Temp\\talvora-setup.exe");
    EXPECT_EQ(command.args, row.expected);
  }
}

TEST(WindowsInstaller, MsiGoesThroughTheSystemMsiexecWithRestartArguments) {
  // A system root with or without a final backslash gives the same path, and an empty one falls
  // back to the bare program name. LAUNCHAPPARGS= is present even with no arguments; when there
  // are some, they share that one item, and even "--flag" is quoted.
  const struct {
    const char* system_root;
    WindowsInstallMode mode;
    Args program_args;
    const char* program;
    Args expected;
  } rows[] = {
      {"C:\\Windows",
       WindowsInstallMode::Passive,
       {},
       "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "C:\\Temp\\t.msi", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS="}},
      {"C:\\Windows\\",
       WindowsInstallMode::Quiet,
       {},
       "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "C:\\Temp\\t.msi", "/quiet", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS="}},
      {"",
       WindowsInstallMode::BasicUi,
       {},
       "msiexec.exe",
       {"/i", "C:\\Temp\\t.msi", "/qb+", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS="}},
      {"C:\\Windows",
       WindowsInstallMode::Passive,
       {"--flag", "say \"hi\""},
       "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "C:\\Temp\\t.msi", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
        "LAUNCHAPPARGS=\"--flag\" \"say \\\"hi\\\"\""}},
  };
  for (const auto& row : rows) {
    const CommandLine command = msi_command(row.system_root, "C:\\Temp\\t.msi", row.mode, row.program_args);
    EXPECT_EQ(command.program, row.program);
    EXPECT_EQ(command.args, row.expected);
  }
}

TEST(WindowsInstaller, QuotesArgumentsForTheWindowsCommandLineParser) {
  // Quotes appear when the argument is empty or holds a space, tab or quote. Inside them, a
  // backslash run before a quote is doubled so it can't escape that quote: a\"b becomes "a\\\"b",
  // where the first two backslashes stand for one and the third protects the quote.
  const struct {
    const char* arg;
    const char* quoted;
  } rows[] = {
      {"plain", "plain"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"C:\\Program Files\\Talvora\\", "\"C:\\Program Files\\Talvora\\\\\""},  // trailing backslash doubled
      {"C:\\no\\spaces\\", "C:\\no\\spaces\\"},                                // untouched without quotes
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},  // backslash before a quote: doubled, plus the quote's own
  };
  for (const auto& row : rows) EXPECT_EQ(quote_windows_arg(row.arg), row.quoted) << row.arg;
  // Joining quotes each item by the same rules and puts one space between them, so just the path
  // with a space gains quotes.
  EXPECT_EQ(join_windows_args({"/i", "C:\\My Files\\t.msi", "LAUNCHAPPARGS="}),
            "/i \"C:\\My Files\\t.msi\" LAUNCHAPPARGS=");
}

TEST(WindowsInstaller, PicksTheInstallerOutOfAZipByItsExtension) {
  // The result is an index into the list. The extension is matched without regard to case and must
  // end the name, so "exe" without a dot and "setup.exe.txt" find nothing.
  EXPECT_EQ(windows_installer_member({"README.txt", "Talvora_0.2.0_x64-setup.exe"}), 1u);
  EXPECT_EQ(windows_installer_member({"Talvora_0.2.0_x64_pt-BR.MSI"}), 0u);
  EXPECT_EQ(windows_installer_member({"notes.txt", "exe", "setup.exe.txt"}), std::nullopt);
  EXPECT_EQ(windows_installer_member({}), std::nullopt);
}

}  // namespace
}  // namespace talvora::updater

// Which build of the program is asking: the target name ("linux-x86_64",
// "windows-x86_64", ...) and the installer kind that packaged it. Both decide
// which manifest entry applies, so they are plain values testable as tables.
#pragma once

#include <string>
#include <string_view>

namespace talvora::updater {

enum class Os { Windows, Linux, Darwin };
enum class Arch { X86_64, X86, Arm, Aarch64 };

const char* os_name(Os os);
const char* arch_name(Arch arch);

// "linux" + "-" + "x86_64".
std::string target_name(Os os, Arch arch);

// The build this code was compiled for.
Os this_os();
Arch this_arch();

// Installer kinds written into builds. Windows builds are packaged by one of
// the first two; Linux builds of this program ship as a bare executable or
// as a Debian package.
inline constexpr const char* kInstallerNsis = "nsis";
inline constexpr const char* kInstallerMsi = "msi";
inline constexpr const char* kInstallerBinary = "bin";
inline constexpr const char* kInstallerDeb = "deb";

// A program the system's package manager installed belongs to it: the package
// manager brings its updates, and the program never replaces its own file.
bool updated_by_package_manager(std::string_view installer_kind);

}  // namespace talvora::updater

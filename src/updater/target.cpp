/*
 * Maps the platform enums to the text used in target names, and picks this build's own values from
 * compiler macros.
 */
#include "updater/target.h"

namespace talvora::updater {

const char* os_name(Os os) {
  switch (os) {
    case Os::Windows: return "windows";
    case Os::Linux: return "linux";
    case Os::Darwin: return "darwin";
  }
  // Reached only by a value outside the enum; with no default in the switch, compilers can warn
  // when a new enumerator lacks a case.
  return "unknown";
}

const char* arch_name(Arch arch) {
  switch (arch) {
    case Arch::X86_64: return "x86_64";
    case Arch::X86: return "x86";
    case Arch::Arm: return "arm";
    case Arch::Aarch64: return "aarch64";
  }
  return "unknown";
}

std::string target_name(Os os, Arch arch) { return std::string(os_name(os)) + "-" + arch_name(arch); }

bool updated_by_package_manager(std::string_view installer_kind) { return installer_kind == kInstallerDeb; }

Os this_os() {
#if defined(_WIN32)
  return Os::Windows;
#elif defined(__APPLE__)
  return Os::Darwin;
#else
  // Systems other than Windows and Apple's land here.
  return Os::Linux;
#endif
}

Arch this_arch() {
#if defined(__x86_64__) || defined(_M_X64)
  return Arch::X86_64;
#elif defined(__aarch64__) || defined(_M_ARM64)
  return Arch::Aarch64;
#elif defined(__arm__) || defined(_M_ARM)
  return Arch::Arm;
#else
  // Also the result for an architecture that none of the tests above recognise.
  return Arch::X86;
#endif
}

}  // namespace talvora::updater

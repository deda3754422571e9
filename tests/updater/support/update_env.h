// What the update tests share, made once per test run: a test certificate
// authority with a server certificate, and two minisign key pairs.
#pragma once

#include <memory>

#include "support/test_server.h"
#include "support/tools.h"

namespace talvora::test {

struct UpdateEnv {
  TempDir dir;
  TestCertificates certificates;
  MinisignKey release_key;  // the key the program trusts
  MinisignKey other_key;    // a key it does not
};

inline const UpdateEnv& update_env() {
  static const std::unique_ptr<UpdateEnv> env = [] {
    auto made = std::make_unique<UpdateEnv>();
    made->certificates = make_test_certificates(made->dir.path());
    made->release_key = make_minisign_key(made->dir.path(), "release");
    made->other_key = make_minisign_key(made->dir.path(), "other");
    return made;
  }();
  return *env;
}

}  // namespace talvora::test

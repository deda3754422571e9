#include "bridge/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvora::bridge {
namespace {

const std::vector<std::string> kOwn = {"talvora-ui://host.localhost"};
const std::vector<std::string> kDev = {"http://localhost:1420"};

struct Case {
  const char* address;
  NavigationVerdict top;
  NavigationVerdict frame;
};

TEST(Navigation, KeepsTheWindowOnOurPagesAndSendsTheRestToTheOpenerOrNowhere) {
  using V = NavigationVerdict;
  const Case cases[] = {
      {"talvora-ui://host.localhost/index.html", V::Load, V::Load},
      {"TALVORA-UI://HOST.localhost/board", V::Load, V::Load},
      {"https://example.org/a?b=1", V::HandToOpener, V::Load},
      {"http://127.0.0.1:3201/desktop/update.json", V::HandToOpener, V::Load},
      // The user-information trick names another host.
      {"talvora-ui://host.localhost@evil.example/", V::Refuse, V::Refuse},
      {"mailto:ana@example.org", V::HandToOpener, V::HandToOpener},
      {"tel:+5511999999999", V::HandToOpener, V::HandToOpener},
      // A dropped file, a program's scheme, an in-page document at the top.
      {"file:///home/ana/relatorio.pdf", V::Refuse, V::Refuse},
      {"ftp://example.org/", V::Refuse, V::Refuse},
      {"javascript:alert(1)", V::Refuse, V::Refuse},
      {"about:blank", V::Refuse, V::Load},
      {"data:text/html,<p>x", V::Refuse, V::Load},
      {"", V::Refuse, V::Refuse},
      {"https://example.org/a b", V::Refuse, V::Load},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(top_level_navigation(c.address, kOwn), c.top) << c.address;
    EXPECT_EQ(frame_navigation(c.address, kOwn), c.frame) << c.address;
  }
}

TEST(Navigation, DevelopmentBuildsStayOnTheDevelopmentServerOnly) {
  EXPECT_EQ(top_level_navigation("http://localhost:1420/board", kDev), NavigationVerdict::Load);
  EXPECT_EQ(top_level_navigation("http://localhost:1421/", kDev), NavigationVerdict::HandToOpener);
  EXPECT_EQ(top_level_navigation("talvora-ui://host.localhost/", kDev), NavigationVerdict::Refuse);
}

TEST(Navigation, OnlyWholeWebMailAndTelephoneAddressesReachTheOpener) {
  for (const char* yes : {"https://a.example/", "HTTP://a.example", "mailto:x@y.z", "tel:123"}) {
    EXPECT_TRUE(openable_address(yes)) << yes;
  }
  for (const char* no : {"http:a.example", "https://", "mailto:", "file:///etc/passwd", "https://a.example/\n",
                         "talvora-ui://host.localhost/"}) {
    EXPECT_FALSE(openable_address(no)) << no;
  }
}

}  // namespace
}  // namespace talvora::bridge

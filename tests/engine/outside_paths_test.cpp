/*
 * Runs a table of relative paths through files::ResolveInside against the root "/data" and checks
 * which are joined to it and which are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace engine {
namespace {

TEST(OutsidePaths, OnlyPlainRelativePathsOneFolderDeepResolveInsideTheRoot) {
  struct Case {
    const char* relative;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {"icon.png", "/data/icon.png"},
      {"12/banner.png", "/data/12/banner.png"},
      {"", nullptr},
      {"/etc/passwd", nullptr},
      {"../escape.png", nullptr},
      {"12/../../x", nullptr},
      {"a/b/c.png", nullptr},
      {"12//x.png", nullptr},
      {"./x.png", nullptr},
      {"12\\x.png", nullptr},
      {"x\n.png", nullptr},
      {"12/", nullptr},
  };
  for (auto& c : cases) {
    auto resolved = files::ResolveInside("/data", c.relative);
    if (c.expected) {
      // The assert ends the test here on an empty result, so the next line never dereferences one.
      ASSERT_TRUE(resolved) << c.relative;
      EXPECT_EQ(*resolved, c.expected);
    } else {
      // An empty string or a doubled slash is refused too, not tidied up.
      EXPECT_FALSE(resolved) << c.relative << " gave " << resolved.value_or("");
    }
  }
}

}  // namespace
}  // namespace engine

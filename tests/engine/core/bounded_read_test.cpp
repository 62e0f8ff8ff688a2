/*
 * Tests two readers that limit their input: files::ReadBounded, by file type and byte count, and
 * json::ParseBounded, by nesting depth and number range. Both are driven by tables that pair an
 * input with the exact status or a piece of the error text. The file tests work in the fixture's
 * own folder, and one of them arms an injected fault; TearDown clears such faults so that none can
 * fire in a later test.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/bounded_json.h"
#include "engine/core/core_test_fixture.h"
#include "engine/core/file_faults.h"
#include "engine/core/files.h"

namespace engine::testing_core {
namespace {

namespace fs = std::filesystem;
using files::ReadStatus;

class CoreBoundedRead : public DataFolderFixture {
 protected:
  void TearDown() override {
    files::faults::Clear();
    DataFolderFixture::TearDown();
  }
  std::string PathIn(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(CoreBoundedRead, RefusesWhatIsNotARegularFileWithinTheCap) {
  // WriteAtomic's result is false when the write succeeded, so ASSERT_FALSE here means that the
  // file is there.
  ASSERT_FALSE(files::WriteAtomic(PathIn("ten"), "0123456789"));
  fs::create_directory(folder_ / "folder");
  ASSERT_EQ(::mkfifo(PathIn("fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
  // /dev/zero never reaches an end of file, so it has to be turned away by its type, which is that
  // of the link's target.
  fs::create_symlink("/dev/zero", folder_ / "endless");
  fs::create_symlink(folder_ / "ten", folder_ / "link-to-ten");
  fs::create_symlink(folder_ / "nowhere", folder_ / "dangling");

  struct Case {
    std::string path;
    // The cap is inclusive: ten bytes pass with a cap of 10 and are too large with 9.
    size_t cap;
    ReadStatus status;
  };
  const std::vector<Case> cases = {
      {PathIn("ten"), 10, ReadStatus::Ok},
      {PathIn("ten"), 9, ReadStatus::TooLarge},
      {PathIn("link-to-ten"), 10, ReadStatus::Ok},
      {PathIn("absent"), 10, ReadStatus::Missing},
      {PathIn("dangling"), 10, ReadStatus::Missing},
      {PathIn("folder"), 10, ReadStatus::NotRegular},
      {PathIn("fifo"), 10, ReadStatus::NotRegular},
      {PathIn("endless"), 10, ReadStatus::NotRegular},
      {PathIn("ten/below-a-file"), 10, ReadStatus::Unreadable},
      // Reports a size of 0 yet holds more: the cap holds while reading, not only from fstat.
      {"/proc/self/status", 10, ReadStatus::TooLarge},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto result = files::ReadBounded(c.path, c.cap);
    EXPECT_EQ(result.status, c.status) << result.error;
    // The result is true exactly for Ok, and an error text is present exactly for the other
    // statuses, so a caller may test either.
    EXPECT_EQ(static_cast<bool>(result), c.status == ReadStatus::Ok);
    EXPECT_EQ(result.error.empty(), c.status == ReadStatus::Ok);
    if (c.status == ReadStatus::Ok) {
      EXPECT_EQ(result.bytes, "0123456789");
    }
  }
  // Without a cap argument the default is large enough for this file. Its reported size of 0 must
  // not be taken as empty, so the text has to come from reading on to the end.
  auto proc = files::ReadBounded("/proc/self/status");
  ASSERT_TRUE(proc) << proc.error;
  EXPECT_NE(proc.bytes.find("Pid:"), std::string::npos);
  EXPECT_FALSE(files::ReadAll(PathIn("fifo")).has_value());
  EXPECT_EQ(files::ReadAll(PathIn("link-to-ten")), "0123456789");
}

TEST_F(CoreBoundedRead, AReadErrorIsUnreadableNotMissing) {
  ASSERT_FALSE(files::WriteAtomic(PathIn("ten"), "0123456789"));
  // The file exists and can be opened, so a status of Missing could only come from mistaking the
  // failed read for an absent file.
  files::faults::FailNext(files::faults::Step::Read, EIO);
  auto result = files::ReadBounded(PathIn("ten"));
  EXPECT_EQ(result.status, ReadStatus::Unreadable);
  EXPECT_NE(result.error.find("Input/output error"), std::string::npos) << result.error;
  EXPECT_EQ(files::ReadAll(PathIn("ten")), "0123456789");  // one failure only
}

TEST(CoreBoundedJson, RefusesDeepNestingAndNumbersOutOfRange) {
  // Brackets around an optional core: nested(3) is "[[[]]]", three levels deep.
  auto nested = [](int depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
  };
  struct Case {
    std::string text;
    bool ok;
    std::string_view error;
  };
  // 1.7976931348623157e308 is about the largest double and passes, while 1e400 is refused. The
  // thirty-digit number has a modest exponent but comes to about 1.2e329, so digits and exponent
  // count together. -1e-400 is too small rather than too large, which is no error.
  const std::vector<Case> cases = {
      {nested(64), true, ""},
      {nested(65), false, "deeper than 64"},
      {std::string(1'000'000, '{'), false, "deeper than 64"},
      {nested(1'000'000), false, "deeper than 64"},
      // Brackets inside strings, escaped quotes included, are not nesting.
      {R"({"a": ")" + std::string(100, '[') + R"(\"[[[", "b": [1]})", true, ""},
      {R"({"big": 1.7976931348623157e308, "small": -1e-400, "int": 18446744073709551615})", true, ""},
      {R"({"big": 1e400})", false, "number overflow"},
      {R"([-1e400])", false, "number overflow"},
      {"123456789012345678901234567890e300", false, "number overflow"},
      {R"({"a": NaN})", false, "not valid JSON"},
      {R"({"a": 1} trailing)", false, "not valid JSON"},
      {"", false, "not valid JSON"},
  };
  for (auto& c : cases) {
    // Some inputs are a million characters long, so the trace shows just their start.
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string error;
    auto parsed = json::ParseBounded(c.text, error);
    EXPECT_EQ(parsed.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  // The last argument replaces the default depth of 64, and the message names the limit in force.
  EXPECT_FALSE(json::ParseBounded(nested(3), error, 2).has_value());
  EXPECT_EQ(error, "it nests deeper than 2 levels");
  EXPECT_EQ((*json::ParseBounded(R"({"a": [1, {"b": 2}]})", error))["a"][1]["b"], 2);
}

}  // namespace
}  // namespace engine::testing_core

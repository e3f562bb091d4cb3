#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/forgeline_main.hpp"
#include "engine/core/log.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// Release builds keep the debug log off: a healthy first launch, which starts level 0 at once, must then
// say nothing at all.
TEST(ReleaseLog, AHealthyLaunchLogsNothingWithDebugLoggingOff) {
  test::TempDir temp;
  const bool wasEnabled = log::DebugEnabled();
  log::SetDebugEnabled(false);
  std::ostringstream out, err;
  int code = 0;
  std::vector<std::string> said;
  {
    const test::CapturedLog log;
    code = RunForgeline({"--headless", "--frames", "120", "--data-dir", temp.Path().string()}, out, err);
    said = log.Texts();
  }
  log::SetDebugEnabled(wasEnabled);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(said, std::vector<std::string>{});
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace fl::app

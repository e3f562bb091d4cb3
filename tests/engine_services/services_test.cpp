/*
 * Tests the advertising service's delayed start-up, the parsing of remote configuration text, and
 * the analytics service that delivers such a configuration from a file. Time passes only by
 * running scene frames, and a counter bound to an event tells how often it was raised. The file
 * tests write a configuration, let frames run so that the service can notice it, and then compare
 * the update count and the values.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/services/file_analytics_service.hpp"
#include "engine/services/local_advertising_service.hpp"
#include "engine/services/remote_config.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

struct Counter {
  int calls = 0;
  void Count() { ++calls; }
};

void RunSeconds(Scene& scene, double seconds) {
  // Sixty frames a second; the added half rounds to the nearest whole frame, so 0.45 s is 27
  // frames and 1.1 s is 66.
  const auto frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) scene.RunFrame();
}

TEST(LocalAdvertising, InitialisesOnceAfterItsDelayOfUnscaledTime) {
  Scene scene;
  LocalAdvertisingService ads(scene, 0.5f);
  Counter counter;
  ads.Initialized.Add(&counter, &Counter::Count);
  scene.GetClock().SetTimeScale(0.f);  // the delay is not game time
  // The delay of 0.5 s is 30 frames: 27 stay short of it and the next 6 pass it.
  RunSeconds(scene, 0.45);
  EXPECT_FALSE(ads.IsInitialized());
  RunSeconds(scene, 0.1);
  EXPECT_TRUE(ads.IsInitialized());
  RunSeconds(scene, 1.0);
  EXPECT_EQ(counter.calls, 1);
}

TEST(RemoteConfigText, ReadsTextAndNumbersAndRejectsOtherShapes) {
  const RemoteConfig config = RemoteConfig::Parse(
      R"({"abTestId":"t1","abVariantId":"b","values":{"AB_INDEX":2,"DIFFICULTY":"50,-20"}})");
  EXPECT_EQ(config.abTestId, "t1");
  // Numbers are kept as text, so callers read every value in the same way.
  EXPECT_EQ(config.values.at("AB_INDEX"), "2");
  EXPECT_EQ(config.values.at("DIFFICULTY"), "50,-20");
  EXPECT_EQ(RemoteConfig::Parse(config.ToText()).values, config.values);
  // One sample for each refusal: empty text, a top-level array, values that are no object, a
  // nested value, a numeric id and a number too large for a double.
  for (const char* bad : {"", "[1]", R"({"values":[]})", R"({"values":{"A":{"b":1}}})", R"({"abTestId":3})",
                          R"({"values":{"FATALITY_CH":1e309}})"}) {
    EXPECT_THROW(RemoteConfig::Parse(bad), std::runtime_error) << bad;
  }
}

class FileAnalytics : public testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next line runs.
  void Write(const std::string& text) { std::ofstream(file_, std::ios::trunc) << text; }

  test::TempDir temp_;
  std::filesystem::path file_ = temp_.Path() / "remote_config.json";
  Scene scene_;
  Counter updates_;
};

TEST_F(FileAnalytics, DeliversInTheFirstFrameAndAgainWhenTheFileChanges) {
  Write(R"({"values":{"FATALITY_CH":"50"}})");
  FileAnalyticsService analytics(scene_, file_);
  analytics.RemoteConfigUpdated.Add(&updates_, &Counter::Count);
  EXPECT_EQ(analytics.GetRemoteValue("FATALITY_CH", "33"), "33") << "nothing before the first frame";
  scene_.RunFrame();
  EXPECT_EQ(updates_.calls, 1);
  EXPECT_EQ(analytics.GetRemoteValue("FATALITY_CH", "33"), "50");
  RunSeconds(scene_, 2.0);
  EXPECT_EQ(updates_.calls, 1) << "an unchanged file is not delivered again";

  Write(R"({"values":{"FATALITY_CH":"70"}})");
  // Both writes may fall within one tick of the file system's clock; moving the time on by 5 s
  // makes the change certain to be visible.
  std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) + std::chrono::seconds(5));
  RunSeconds(scene_, 1.1);
  EXPECT_EQ(updates_.calls, 2);
  EXPECT_EQ(analytics.GetRemoteValue("FATALITY_CH", "33"), "70");
}

TEST_F(FileAnalytics, ABrokenFileKeepsTheLastGoodValuesAndSaysWhy) {
  Write(R"({"values":{"FATALITY_CH":"50"}})");
  FileAnalyticsService analytics(scene_, file_);
  analytics.RemoteConfigUpdated.Add(&updates_, &Counter::Count);
  scene_.RunFrame();

  std::vector<std::string> lines;
  auto previous = log::SetSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
  Write("{ not json");
  std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) + std::chrono::seconds(5));
  RunSeconds(scene_, 1.1);
  // The sink refers to the local lines, so it must be replaced before they go. Doing it ahead of
  // the checks also covers an early return from the assertion.
  log::SetSink(previous);

  EXPECT_EQ(updates_.calls, 1);
  EXPECT_EQ(analytics.GetRemoteValue("FATALITY_CH", "33"), "50");
  // Some 66 frames ran with the broken file in place, so a single line shows that it is not
  // reported afresh in each of them.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("remote_config.json"), std::string::npos) << lines[0];
}

TEST_F(FileAnalytics, WithoutAFileThereIsNoUpdate) {
  FileAnalyticsService analytics(scene_, std::nullopt);
  analytics.RemoteConfigUpdated.Add(&updates_, &Counter::Count);
  RunSeconds(scene_, 2.0);
  EXPECT_EQ(updates_.calls, 0);
  EXPECT_EQ(analytics.GetRemoteValue("AB_INDEX", "-1"), "-1");
}

}  // namespace
}  // namespace fl

#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/scene.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/remote_config.hpp"

namespace fl {

// Analytics with the remote configuration read from a local JSON file (see RemoteConfig for its form).
// The values are delivered on the main thread in the first frame, and again whenever the file changes
// (checked once a second of unscaled time). Without a file there are no values and no update.
// A file that does not parse is reported once per change and the last good values stay.
class FileAnalyticsService final : public AnalyticsService {
 public:
  static constexpr double kCheckInterval = 1.0;

  FileAnalyticsService(Scene& scene, std::optional<std::filesystem::path> file);
  FileAnalyticsService(const FileAnalyticsService&) = delete;
  FileAnalyticsService& operator=(const FileAnalyticsService&) = delete;
  ~FileAnalyticsService() override;

  std::string GetRemoteValue(std::string_view key, std::string_view defaultValue) const override;
  std::string ConfigText() const override { return config_.ToText(); }
  std::string AbTestId() const override { return config_.abTestId; }
  std::string AbVariantId() const override { return config_.abVariantId; }

 private:
  void Check();

  Scene& scene_;
  std::optional<std::filesystem::path> file_;
  RemoteConfig config_;
  std::optional<std::filesystem::file_time_type> seenWriteTime_;
  double nextCheck_ = 0.0;
  int hook_ = 0;
};

}  // namespace fl

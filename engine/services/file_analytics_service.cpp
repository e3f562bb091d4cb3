/*
 * Polls a configuration file from a frame hook and answers lookups from the last values that
 * parsed. Check compares the file's write time with the one last seen, and only a changed file is
 * read, parsed and announced through RemoteConfigUpdated.
 */
#include "engine/services/file_analytics_service.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.hpp"

namespace fl {

FileAnalyticsService::FileAnalyticsService(Scene& scene, std::optional<std::filesystem::path> file)
    : scene_(scene), file_(std::move(file)) {
  if (file_) hook_ = scene_.AddFrameHook(FramePhase::AfterUpdate, [this] { Check(); });
}

FileAnalyticsService::~FileAnalyticsService() {
  // Zero means no hook was added, because no file was given.
  if (hook_) scene_.RemoveFrameHook(hook_);
}

std::string FileAnalyticsService::GetRemoteValue(std::string_view key, std::string_view defaultValue) const {
  auto it = config_.values.find(key);
  return it != config_.values.end() ? it->second : std::string(defaultValue);
}

void FileAnalyticsService::Check() {
  const double now = scene_.GetClock().RealTime();
  if (now < nextCheck_) return;
  nextCheck_ = now + kCheckInterval;

  std::error_code error;
  const auto writeTime = std::filesystem::last_write_time(*file_, error);
  if (error || (seenWriteTime_ && *seenWriteTime_ == writeTime)) return;
  // Recorded before parsing, so a broken file is not parsed again until its write time changes.
  seenWriteTime_ = writeTime;

  std::ifstream in(*file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    config_ = RemoteConfig::Parse(text);
  } catch (const std::exception& failure) {
    log::Error(file_->string() + ": " + failure.what());
    return;
  }
  RemoteConfigUpdated.Invoke();
}

}  // namespace fl

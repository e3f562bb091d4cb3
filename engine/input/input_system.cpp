/*
 * Feeds an Input once per frame from a hook on the scene's input phase, drawing on either live
 * events or a recording. The scene clock's frame count both stamps recorded events and picks the
 * replayed ones, so the two share one time base. FinishRecording may only follow StartRecording,
 * whose header it moves out.
 */
#include "engine/input/input_system.hpp"

namespace fl {

InputSystem::InputSystem(Scene& scene) : scene_(scene) {
  scene_.Systems().Bind<Input>(input_);
  hook_ = scene_.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

InputSystem::~InputSystem() {
  scene_.RemoveFrameHook(hook_);
}

void InputSystem::Queue(const InputEvent& event) {
  if (!replay_) input_.Queue(event);
}

void InputSystem::StartRecording(InputRecording header) {
  header.events.clear();
  recording_ = std::move(header);
  input_.SetEventObserver([this](const InputEvent& event) {
    recording_->events.push_back({scene_.GetClock().FrameCount(), event});
  });
}

InputRecording InputSystem::FinishRecording() {
  input_.SetEventObserver(nullptr);
  InputRecording done = std::move(*recording_);
  recording_.reset();
  done.frameCount = scene_.GetClock().FrameCount();
  return done;
}

void InputSystem::StartReplay(InputRecording recording) {
  input_.SetScreenSize(recording.screenWidth, recording.screenHeight);
  replay_ = std::move(recording);
  replayNext_ = 0;
}

bool InputSystem::ReplayFinished() const {
  return replay_ && scene_.GetClock().FrameCount() >= replay_->frameCount;
}

void InputSystem::BeginFrame() {
  if (replay_) {
    const std::int64_t frame = scene_.GetClock().FrameCount();
    // Takes everything due by now, so events at frames 3, 3 and 5 go in two at frame 3 and one at
    // 5; the list must be ordered by frame.
    while (replayNext_ < replay_->events.size() && replay_->events[replayNext_].frame <= frame) {
      input_.Queue(replay_->events[replayNext_++].event);
    }
  }
  input_.BeginFrame();
}

}  // namespace fl

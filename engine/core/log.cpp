/*
 * Sends log events to one replaceable sink and drops debug and exception events while debugging is
 * off. Emit calls the sink with the mutex held, so events from several threads arrive one at a
 * time and SetSink cannot swap the sink during a call. The debug switch is atomic and read outside
 * that lock, so a suppressed event costs no locking.
 */
#include "engine/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace fl::log {

namespace {

#ifdef NDEBUG
constexpr bool kDebugByDefault = false;
#else
constexpr bool kDebugByDefault = true;
#endif

void WriteToStderr(Level level, std::string_view text) {
  const std::string_view prefix = LevelPrefix(level);
  // A string_view need not end in '\0', so the length is passed explicitly.
  std::fwrite(prefix.data(), 1, prefix.size(), stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

struct State {
  std::mutex mutex;
  Sink sink = WriteToStderr;
  std::atomic<bool> debugEnabled = kDebugByDefault;
};

// Built on first use, so logging already works in constructors of other static objects.
State& GetState() {
  static State state;
  return state;
}

void Emit(Level level, std::string_view text) {
  State& state = GetState();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.sink(level, text);
}

}  // namespace

std::string_view LevelPrefix(Level level) {
  switch (level) {
    case Level::Debug:
      return "Debug: ";
    case Level::Line:
      return "";
    case Level::Warning:
      return "Warning: ";
    case Level::Error:
      return "Error: ";
    case Level::Exception:
      return "Exception: ";
  }
  return "";
}

void Line(std::string_view text) {
  Emit(Level::Line, text);
}

void Warning(std::string_view text) {
  Emit(Level::Warning, text);
}

void Error(std::string_view text) {
  Emit(Level::Error, text);
}

void Exception(const std::exception& exception) {
  if (DebugEnabled()) Emit(Level::Exception, exception.what());
}

void Debug(std::string_view text) {
  if (DebugEnabled()) Emit(Level::Debug, text);
}

bool DebugEnabled() {
  // Relaxed order is enough because the flag publishes no other data.
  return GetState().debugEnabled.load(std::memory_order_relaxed);
}

void SetDebugEnabled(bool enabled) {
  GetState().debugEnabled.store(enabled, std::memory_order_relaxed);
}

Sink SetSink(Sink sink) {
  State& state = GetState();
  const std::lock_guard<std::mutex> lock(state.mutex);
  Sink previous = std::move(state.sink);
  // An empty sink is replaced here because calling an empty std::function in Emit would throw.
  state.sink = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

}  // namespace fl::log

#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace fl::log {

enum class Level { Debug, Line, Warning, Error, Exception };

// Receives every emitted event, one call per event. It runs under the log's lock, so it must not log.
using Sink = std::function<void(Level level, std::string_view text)>;

void Line(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Logs an exception by its what() text. Like Debug, emitted only while DebugEnabled(): a caught exception is
// a detail for developers, and whatever the player must know about it is logged as a warning.
void Exception(const std::exception& exception);
// Emitted only while DebugEnabled(); components gate further with their own enableLogging field.
void Debug(std::string_view text);

// On by default in builds without NDEBUG, off by default otherwise; SetDebugEnabled overrides either.
bool DebugEnabled();
void SetDebugEnabled(bool enabled);

// Replaces where events go and returns the previous sink; an empty sink restores the default, which
// writes one line per event to stderr.
Sink SetSink(Sink sink);

// The text the default sink writes for an event, without the line end: "Warning: text" and so on; plain
// lines are written as they are.
std::string_view LevelPrefix(Level level);

}  // namespace fl::log

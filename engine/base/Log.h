#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's debug log: printf-style, one line per call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A line that tells of a problem (a missing or refused file, a failed device
// call, a call the engine cannot honour), as opposed to a debug line: a host
// that keeps debug lines quiet still shows these.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class LogLevel { Debug, Warning };

// Tests and the desktop trace capture every line, whatever its level; the
// hook sees the text without its trailing newline. Pass an empty function to
// remove it.
using LogHook = std::function<void(const std::string& line)>;
void setLogHook(LogHook hook);
// Whether lines also go to standard error (on by default).
void setLogToStderr(bool on);
// The least level that goes to standard error (Debug by default: every line).
void setStderrLevel(LogLevel least);

}  // namespace engine

#pragma once
#include <functional>
#include <string>

namespace engine {

// The engine's debug log: printf-style, one line per call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests and the desktop trace capture every line; the hook sees the text
// without its trailing newline. Pass an empty function to remove it.
using LogHook = std::function<void(const std::string& line)>;
void setLogHook(LogHook hook);
// Whether lines also go to standard error (on by default).
void setLogToStderr(bool on);

}  // namespace engine

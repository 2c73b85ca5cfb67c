/*
 * Formats each message, then writes it to standard error and passes it to the hook. The public log
 * functions go through emit and differ only in level and tag. The output settings are shared, so
 * the setters and emit's output step take the same mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex gLogMutex;
LogHook gHook;
bool gStderr = true;
LogLevel gStderrLevel = LogLevel::Debug;

void emit(LogLevel level, const char* tag, const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gStderr && level >= gStderrLevel) {
        if (tag)
            std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The hook gets every level and no tag. It runs with gLogMutex held, which is not recursive,
    // so a hook must not log or call the setters.
    if (gHook) gHook(line);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Debug, nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Debug, tag, format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Warning, nullptr, format, args);
    va_end(args);
}

void setLogHook(LogHook hook) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gHook = std::move(hook);
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gStderr = on;
}

void setStderrLevel(LogLevel least) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gStderrLevel = least;
}

}  // namespace engine

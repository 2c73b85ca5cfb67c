#include "desktop/Trace.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace desktop {

bool Trace::open(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (path == "-") {
        _file.reset();
        _out = &std::cout;
        return true;
    }
    errno = 0;
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        error = errno ? std::strerror(errno) : "it cannot be opened";
        return false;
    }
    _file = std::move(file);
    _out = _file.get();
    return true;
}

void Trace::write(const std::string& kind, const std::string& detail) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_out) return;
    std::string line = std::to_string(_frame.load()) + " " + kind;
    if (!detail.empty()) line += " " + detail;
    // One event, one line, whatever the text carried.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    *_out << line << '\n';
    // Flushed per line: a run that ends badly still shows how it got there.
    _out->flush();
}

void Trace::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    _out = nullptr;
    _file.reset();
}

}  // namespace desktop

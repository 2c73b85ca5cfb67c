#pragma once
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace desktop {

// The run's trace: one line per event, "<frame> <kind> <detail>", where the
// frame is the one in which it happened (0 while the game launches), so it
// lines up with a replay file. A trace that was not opened takes lines and
// writes nothing. Lines may come from any thread.
class Trace {
public:
    Trace() = default;
    // "-" writes to standard output. False, with the reason in `error`,
    // when the file cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return _out != nullptr; }

    void setFrame(int frame) { _frame = frame; }
    int frame() const { return _frame; }

    void write(const std::string& kind, const std::string& detail);
    void close();

private:
    std::mutex _mutex;
    std::unique_ptr<std::ofstream> _file;
    std::ostream* _out = nullptr;  // _file or standard output
    std::atomic<int> _frame{0};
};

}  // namespace desktop

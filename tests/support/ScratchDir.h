#pragma once
#include <string>

namespace testing_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Ends with a '/'.
    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + name; }
    // Writes `contents` to `name` (parents created), for fixtures.
    void write(const std::string& name, const std::string& contents) const;
    // The whole file, or "" when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string _path;
};

}  // namespace testing_support

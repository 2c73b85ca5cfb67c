/*
 * Gives a test its own temporary directory, with binary-exact file writing and reading inside it.
 */
#include "tests/support/ScratchDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "cleanup-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern + "/";
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

void ScratchDir::write(const std::string& name, const std::string& contents) const {
    fs::path p = file(name);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
}

std::string ScratchDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support

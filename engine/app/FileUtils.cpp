#include "engine/app/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }
void FileUtils::setResourceRoot(const std::string& dir) { _resourceRoot = dir; }
void FileUtils::setWritablePath(const std::string& dir) { _writablePath = dir; }

std::string FileUtils::getWritablePath() const {
    std::string p = _writablePath;
    if (p.empty()) p = (fs::temp_directory_path() / "cleanup-writable").string();
    if (p.back() != '/') p += '/';
    return p;
}

void FileUtils::reset() {
    _searchPaths.clear();
    _resourceRoot.clear();
    _writablePath.clear();
    _observer = nullptr;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string found;
    if (!name.empty()) {
        std::error_code ec;
        if (name.front() == '/') {
            if (fs::is_regular_file(name, ec)) found = name;
        } else {
            std::vector<std::string> dirs = _searchPaths;
            if (!_resourceRoot.empty()) dirs.push_back(_resourceRoot);
            for (std::string dir : dirs) {
                if (!dir.empty() && dir.back() != '/') dir += '/';
                std::string candidate = dir + name;
                if (fs::is_regular_file(candidate, ec)) {
                    found = candidate;
                    break;
                }
            }
        }
    }
    if (_observer) _observer(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

}  // namespace engine

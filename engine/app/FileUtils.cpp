/*
 * Resolves file names against a list of directories, reads whole files into memory and replaces
 * files so that a reader sees either the old content or the new. The settings share one mutex,
 * held just long enough to copy or change them, so disk access and the observer run outside it.
 * Lookups by name go through fullPathForFilename, and readFile does the reading once a path is
 * known. Writing takes a full path and skips the search: temporary file, sync, rename, directory
 * sync, in that order.
 */
#include "engine/app/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    // write may take fewer bytes than offered: if 4 of 10 go out, the next round starts at offset
    // 4 with 6 left. An interrupted call wrote nothing and is simply repeated.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory. Failure
    // here is ignored, since the file itself is already in place by then.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = dir;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = dir;
}

std::string FileUtils::getWritablePath() const {
    std::string p;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        p = _writablePath;
    }
    // With no path set, a folder under the system's temporary directory serves instead. It is just
    // named here; writeStringToFile creates it on the first write.
    if (p.empty()) {
        std::error_code ec;
        fs::path tmp = fs::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        p = (tmp / "cleanup-writable").string();
    }
    if (p.back() != '/') p += '/';
    return p;
}

// Relative or empty values of either variable are passed over, since they would make the result
// depend on the current directory. The result is "" if neither is usable, so callers must check
// for it.
std::string FileUtils::userDataDirectory(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / appName).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / appName).string();
    return "";
}

void FileUtils::setLookupObserver(LookupObserver obs) {
    std::lock_guard<std::mutex> lock(_mutex);
    _observer = obs;
}

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    _resourceRoot.clear();
    _writablePath.clear();
    _observer = nullptr;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::vector<std::string> dirs;
    LookupObserver observer;
    {
        // Copies are taken so that the lock is free during the file checks and the observer call;
        // the mutex is not recursive, and an observer that calls back into this class would
        // otherwise deadlock.
        std::lock_guard<std::mutex> lock(_mutex);
        dirs = _searchPaths;
        if (!_resourceRoot.empty()) dirs.push_back(_resourceRoot);
        observer = _observer;
    }
    std::string found;
    if (!name.empty()) {
        // With an error code, a missing or unreadable candidate counts as no match instead of
        // throwing.
        std::error_code ec;
        if (name.front() == '/') {
            if (fs::is_regular_file(name, ec)) found = name;
        } else {
            for (std::string dir : dirs) {
                // An empty search path adds no slash, so the name is then tried relative to the
                // current directory and not to the root.
                if (!dir.empty() && dir.back() != '/') dir += '/';
                std::string candidate = dir + name;
                if (fs::is_regular_file(candidate, ec)) {
                    found = candidate;
                    break;
                }
            }
        }
    }
    // Failed lookups are reported too, with an empty path.
    if (observer) observer(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

// Reads at most maxBytes and cuts a longer file there without a sign. An empty file gives an empty
// vector; nullopt means that opening or reading failed.
std::optional<std::vector<unsigned char>> FileUtils::readFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes;
    char chunk[1 << 16];
    // istream::read turns a failing stream buffer into badbit instead of
    // letting its exception through.
    while (in && bytes.size() < maxBytes) {
        // With a limit of 100000, the first read asks for 65536 bytes and the second for 34464. A
        // short last read ends the loop, but gcount still tells how much of the chunk is valid.
        in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, maxBytes - bytes.size())));
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    // Each write gets its own temporary name, so two writers of the same file
    // never share one half-written temporary.
    static std::atomic<unsigned> counter{0};
    fs::path target(fullPath);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The temporary lies beside its target because rename cannot cross file systems.
    std::string tmp = fullPath + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarning("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close and unlink may overwrite errno, so the cause of a failed write or sync is kept for the
    // log.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        logWarning("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(err));
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

}  // namespace engine

/*
 * Tests by really opening or creating files whether an output path or folder can be used, since
 * permission bits alone do not tell about a full or read-only disk. Both checks look at what
 * exists first, and hand the question of new files to probeNewFile, which leaves nothing behind
 * when it succeeds.
 */
#include "desktop/PathChecks.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace desktop {

namespace {
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Whether a new file can be made at `file` in `folder` (with `unique`, at a
// name that mkstemp makes of it); the file is removed again at once.
std::string probeNewFile(std::string file, const fs::path& folder, bool unique) {
    // mkstemp writes the chosen name over the X's in `file`, hence the parameter by value, and
    // unlink then removes the right file. The other branch uses O_EXCL, so a file that appeared in
    // the meantime makes the probe fail instead of being opened and deleted.
    const int fd =
        unique ? ::mkstemp(file.data()) : ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in the folder " + quoted(folder) + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(file.c_str());
    return {};
}
}  // namespace

std::string outputFileProblem(const std::string& path) {
    const fs::path file(path);
    const std::string what = "cannot write " + quoted(file) + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return what + "it is a folder";
    // O_NONBLOCK below keeps the check from hanging on a named pipe that nobody reads; that open
    // fails at once.
    if (fs::exists(status)) {
        // Not truncated: a run refused later keeps the old picture.
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return what + std::strerror(errno);
        ::close(fd);
        return {};
    }
    // A bare name such as "shot.png" has an empty parent path, which stands for the current
    // folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return what + "the folder " + quoted(folder) + " does not exist";
    if (!fs::is_directory(folderStatus)) return what + quoted(folder) + " is not a folder";
    const std::string problem = probeNewFile(file.string(), folder, false);
    return problem.empty() ? problem : what + problem;
}

std::string writableFolderProblem(const std::string& dir) {
    const fs::path folder(dir);
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return quoted(folder) + " is not a folder";
    // create_directories also returns false when there was nothing to make, so only a set error
    // code counts as failure.
    if (!fs::exists(status) && !fs::create_directories(folder, ec) && ec)
        return "cannot create the folder " + quoted(folder) + ": " + ec.message();
    return probeNewFile((folder / ".cleanup-write-check-XXXXXX").string(), folder, true);
}

}  // namespace desktop

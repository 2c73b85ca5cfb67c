#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds files by name: the search paths in order, then the resource root
// (the packaged assets), so a file in the writable directory can shadow a
// packaged one. An absolute path is used as given.
//
// Safe to call from any thread: the host's callbacks reach the writable
// directory from their own thread while the frame thread loads assets.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    void setResourceRoot(const std::string& dir);
    std::string getResourceRoot() const;
    void setWritablePath(const std::string& dir);
    // Ends with a '/'. Until a host sets one, a directory under the system's
    // temporary directory, so a run that forgot to set it never writes into
    // the user's data.
    std::string getWritablePath() const;

    // Where a desktop host keeps the writable directory of `appName`:
    // $XDG_DATA_HOME/appName, else ~/.local/share/appName; "" when neither
    // variable is set.
    static std::string userDataDirectory(const std::string& appName);

    // The full path of the first match, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    // The bytes of the file at `path`, at most `maxBytes` of them; nothing
    // when it cannot be opened or a read fails (never an exception: a read
    // error inside a stream buffer would otherwise escape as one).
    static std::optional<std::vector<unsigned char>> readFile(const std::string& path, size_t maxBytes = SIZE_MAX);

    // Replaces the file at `fullPath` as a whole: the bytes go to a temporary
    // file beside it, which is then renamed over it, so a crash leaves either
    // the old file or the new one, never a part. Missing parent directories
    // are created. False (and logged) when it could not be written.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // Back to no search paths, no resource root, the default writable path.
    void reset();

    // Called with the name of every file looked up (tests: strict asset mode).
    using LookupObserver = void (*)(const std::string& name, const std::string& fullPath);
    void setLookupObserver(LookupObserver obs);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
    LookupObserver _observer = nullptr;
};

}  // namespace engine

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds files by name: the search paths in order, then the resource root
// (the packaged assets), so a file in the writable directory can shadow a
// packaged one. An absolute path is used as given.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    void setWritablePath(const std::string& dir);
    // Ends with a '/'.
    std::string getWritablePath() const;

    // The full path of the first match, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Back to no search paths, no resource root, the default writable path.
    void reset();

    // Called with the name of every file looked up (tests: strict asset mode).
    using LookupObserver = void (*)(const std::string& name, const std::string& fullPath);
    void setLookupObserver(LookupObserver obs) { _observer = obs; }

private:
    std::vector<std::string> _searchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
    LookupObserver _observer = nullptr;
};

}  // namespace engine

#pragma once
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// While one of these lives, every file looked up through engine::FileUtils
// by a relative name must be in the asset pack; a name that is not is a test
// failure when the object goes away, so a misspelt asset name cannot hide
// behind the engine's quiet placeholder for missing files. Files found in a
// search path (the writable directory: what the game itself saved) and
// absolute paths pass. One at a time: it owns FileUtils' lookup observer.
class AssetStrictMode {
public:
    // The generated pack of this build (CLEANUP_ASSET_PACK) by default.
    explicit AssetStrictMode(std::string packDir = defaultPackDir());
    ~AssetStrictMode();
    AssetStrictMode(const AssetStrictMode&) = delete;
    AssetStrictMode& operator=(const AssetStrictMode&) = delete;

    // A name the test looks up on purpose although the pack lacks it.
    void allow(const std::string& name) { _allowed.insert(name); }
    // Missing names so far, each once, in the order first looked up.
    const std::vector<std::string>& missing() const { return _missing; }
    // Forgets the missing names, so the destructor does not report them.
    void clear() { _missing.clear(); }

    static std::string defaultPackDir();

private:
    static void observe(const std::string& name, const std::string& fullPath);
    void check(const std::string& name, const std::string& fullPath);

    std::string _packDir;
    std::set<std::string> _allowed;
    std::vector<std::string> _missing;
};

}  // namespace testing_support

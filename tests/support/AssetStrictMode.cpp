/*
 * Collects relative file names that are looked up but not in the asset pack, and turns them into
 * test failures on destruction. FileUtils reports a lookup to a static function, which reaches the
 * live object through a file-level pointer; check then filters out what is permitted.
 */
#include "tests/support/AssetStrictMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {
AssetStrictMode* gActive = nullptr;
}

std::string AssetStrictMode::defaultPackDir() {
#ifdef CLEANUP_ASSET_PACK
    return CLEANUP_ASSET_PACK;
#else
    return "";
#endif
}

AssetStrictMode::AssetStrictMode(std::string packDir) : _packDir(std::move(packDir)) {
    if (gActive) ADD_FAILURE() << "only one AssetStrictMode may be active at a time";
    if (_packDir.empty()) ADD_FAILURE() << "AssetStrictMode needs the asset pack, and this build has none";
    gActive = this;
    engine::FileUtils::getInstance()->setLookupObserver(&AssetStrictMode::observe);
}

AssetStrictMode::~AssetStrictMode() {
    // Detached first, so no lookup is passed on to an object that is going away.
    engine::FileUtils::getInstance()->setLookupObserver(nullptr);
    if (gActive == this) gActive = nullptr;
    for (const std::string& name : _missing) ADD_FAILURE() << "asset not in the pack: \"" << name << "\"";
}

void AssetStrictMode::observe(const std::string& name, const std::string& fullPath) {
    if (gActive) gActive->check(name, fullPath);
}

void AssetStrictMode::check(const std::string& name, const std::string& fullPath) {
    if (name.empty() || name.front() == '/' || _allowed.count(name)) return;
    // With an error code the query returns false on a file system error instead of throwing into
    // the lookup that triggered it.
    std::error_code ec;
    if (fs::is_regular_file(fs::path(_packDir) / name, ec)) return;
    // Found outside the resource root: a file the game wrote, not an asset.
    const std::string& root = engine::FileUtils::getInstance()->getResourceRoot();
    // For a root of /pack, a hit at /tmp/w/save.xml is outside and passes, while a hit below
    // /pack, or an empty path for a file not found, goes on to be recorded.
    bool underRoot = !root.empty() && fullPath.compare(0, root.size(), root) == 0;
    if (!fullPath.empty() && !underRoot) return;
    if (std::find(_missing.begin(), _missing.end(), name) == _missing.end()) _missing.push_back(name);
}

}  // namespace testing_support

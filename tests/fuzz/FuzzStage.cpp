/*
 * Builds one engine driver and one scratch directory on the first get(), then reuses both for
 * every input in the process. A target writes its input as a file, plays a scene that reads it and
 * calls forget() before the next.
 */
#include "tests/fuzz/FuzzStage.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleData.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
std::unique_ptr<testing_support::EngineDriver> gDriver;
}  // namespace

Stage& Stage::get() {
    static Stage stage;
    return stage;
}

Stage::Stage() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "cleanup-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so pattern then names the new directory; on
    // failure the current directory stands in.
    _dir = ::mkdtemp(pattern.data()) ? pattern + "/" : "./";
    gDriver = std::make_unique<testing_support::EngineDriver>();
    engine::FileUtils::getInstance()->setSearchPaths({_dir});
    engine::FileUtils::getInstance()->setWritablePath(_dir);
}

Stage::~Stage() {
    gDriver.reset();
    std::error_code ec;
    // The "./" fallback is not ours to delete: remove_all would empty the directory the process
    // runs in.
    if (_dir != "./") fs::remove_all(_dir, ec);
}

void Stage::write(const std::string& name, const uint8_t* data, size_t size) const {
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the engine opens the file.
    std::ofstream(_dir + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Stage::play(engine::Node* node, int frames) {
    engine::Scene* scene = engine::Scene::create();
    if (node) scene->addChild(node);
    gDriver->run(scene);
    gDriver->step(frames);
}

void Stage::forget() {
    engine::ParticleData::purgeCache();
    engine::BitmapFont::purgeCache();
    engine::TextureCache::getInstance()->removeAllTextures();
    gDriver->clearLog();
}

}  // namespace fuzz

// A skeleton file and its atlas, one input: the JSON, a NUL byte, the atlas
// text (without a NUL, a one-page atlas stands in). Each of its first
// animations is played and drawn for a few frames.
#include <algorithm>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Stage& stage = fuzz::Stage::get();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string json = input.substr(0, split);
    const std::string atlas = split == std::string::npos ? "page.png\nsize: 64,64\nregion\n  xy: 0, 0\n  size: 4, 4\n"
                                                         : input.substr(split + 1);
    engine::SkeletonData* skeleton = engine::SkeletonData::createWithJson(
        json, engine::Atlas::createWithText(atlas, "", "fuzz.atlas"), 1, "fuzz.json");
    if (skeleton) {
        const size_t played = std::min<size_t>(skeleton->getAnimations().size(), 3);
        for (size_t i = 0; i <= played; ++i) {
            engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithData(skeleton);
            if (node && i < played) node->setAnimation(0, skeleton->getAnimations()[i].name, true);
            stage.play(node, 10);
        }
    }
    stage.play(nullptr, 1);  // what the last frame drew is let go
    stage.forget();
    return 0;
}

// A bitmap-font description: read, then laid out and drawn in a label that
// wraps, with kerning pairs and letters it may lack.
#include "engine/scene/Label.h"
#include "tests/fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Stage& stage = fuzz::Stage::get();
    stage.write("fuzz.fnt", data, size);
    stage.play(engine::Label::createWithBMFont("fuzz.fnt", "AB 0123 Hello,\nworld! \xc3\xa9\xe2\x82\xac",
                                               engine::TextHAlignment::CENTER, 120),
               2);
    stage.forget();
    return 0;
}

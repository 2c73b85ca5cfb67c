/*
 * Forwards install() and get() to one Installed holder, whose fallback codec fails each request
 * with a reason.
 */
#include "engine/render/ImageCodec.h"

#include "engine/base/Installed.h"

namespace engine {

namespace {

class NoImageCodec final : public ImageCodec {
public:
    // Empty pixels with a filled error is the ordinary decode failure, so callers need no special
    // case here.
    Decoded decode(const uint8_t*, size_t) const override { return {0, 0, {}, "no image codec is installed"}; }
    bool savePng(const std::string&, int, int, const uint8_t*, std::string& error) const override {
        error = "no image codec is installed";
        return false;
    }
};

using Codec = Installed<ImageCodec, NoImageCodec>;

}  // namespace

void ImageCodec::install(std::unique_ptr<ImageCodec> codec) { Codec::install(std::move(codec)); }
ImageCodec& ImageCodec::get() { return Codec::get(); }

}  // namespace engine

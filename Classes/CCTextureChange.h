#pragma once
#include <string>

#include "engine/action/Action.h"

// Swaps the picture of the sprite that runs it, as it starts; it then simply
// lasts its tenth of a second so that it can sit in a sequence like a frame.
class CCTextureChange : public engine::ActionInterval {
public:
    static constexpr float kDuration = 0.1f;

    static CCTextureChange* create(const std::string& imageFile);
    bool init(const std::string& imageFile);

    void startWithTarget(engine::Node* target) override;
    CCTextureChange* clone() const override;
    CCTextureChange* reverse() const override;

    const std::string& getImageFile() const { return _imageFile; }

private:
    std::string _imageFile;
};

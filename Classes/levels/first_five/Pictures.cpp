/*
 * Builds sprites and frame animations from picture files and puts numbers into file names. The two
 * add helpers skip the parent when it is null and still return the sprite, and both frame builders
 * name their files through numbered().
 */
#include "Classes/levels/first_five/Pictures.h"

#include <vector>

#include "Classes/Fit.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"

using namespace engine;

Sprite* Pictures::fitted(const std::string& file, Vec2 at) {
    Sprite* sprite = Sprite::create(file);
    FitScale(sprite);
    sprite->setPosition(at);
    return sprite;
}

Sprite* Pictures::add(Node* parent, const std::string& file, Vec2 at, int z) {
    Sprite* sprite = fitted(file, at);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

Sprite* Pictures::addUnscaled(Node* parent, const std::string& file, Vec2 at, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

std::string Pictures::numbered(const char* pattern, int n) {
    std::string name = pattern ? pattern : "";
    const std::string number = std::to_string(n);
    // The search resumes after the inserted digits, so a name with two places gets both:
    // "rever_waste%d_%d.png" with 12 gives "rever_waste12_12.png".
    for (size_t at = name.find("%d"); at != std::string::npos; at = name.find("%d", at + number.size()))
        name.replace(at, 2, number);
    return name;
}

Animation* Pictures::frames(const char* pattern, int first, int last, float delay) {
    std::vector<std::string> files;
    const int step = first <= last ? 1 : -1;
    // The end test comes after the push, so both ends are included: 3 to 1 gives 3, 2, 1, and
    // equal ends give one frame.
    for (int n = first;; n += step) {
        files.push_back(numbered(pattern, n));
        if (n == last) break;
    }
    return Animation::createWithFiles(files, delay);
}

Animation* Pictures::frames(const char* pattern, std::initializer_list<int> numbers, float delay) {
    std::vector<std::string> files;
    for (int n : numbers) files.push_back(numbered(pattern, n));
    return Animation::createWithFiles(files, delay);
}

void Pictures::swap(Sprite* sprite, const std::string& file) {
    if (sprite) sprite->setTexture(file);
}

FiniteTimeAction* Pictures::swapFor(const std::string& file, float seconds) {
    // An animation of one frame, so the frame's delay is the action's whole length.
    return Animate::create(Animation::createWithFiles({file}, seconds));
}

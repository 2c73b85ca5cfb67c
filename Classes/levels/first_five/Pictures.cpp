#include "levels/first_five/Pictures.h"

#include <cstdio>
#include <vector>

#include "Fit.h"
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

std::string Pictures::numbered(const char* pattern, int n) {
    char name[128];
    const int written = std::snprintf(name, sizeof name, pattern, n);
    if (written < 0) return pattern;
    return name;
}

Animation* Pictures::frames(const char* pattern, int first, int last, float delay) {
    std::vector<std::string> files;
    const int step = first <= last ? 1 : -1;
    for (int n = first;; n += step) {
        files.push_back(numbered(pattern, n));
        if (n == last) break;
    }
    return Animation::createWithFiles(files, delay);
}

void Pictures::swap(Sprite* sprite, const std::string& file) {
    if (sprite) sprite->setTexture(file);
}

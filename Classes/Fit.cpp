#include "Classes/Fit.h"

#include "engine/app/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

float FitX() {
    Size s = Director::getInstance()->getWinSize();
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float FitY() {
    Size s = Director::getInstance()->getWinSize();
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float FitMean() { return (FitX() + FitY()) * 0.5f; }

Vec2 WindowCentre() {
    const Size win = Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

Vec2 DesignPos(float x, float y) { return {x * FitX(), y * FitY()}; }

Vec2 DesignPos(Vec2 p) { return DesignPos(p.x, p.y); }

std::vector<Vec2> DesignPos(const std::vector<Vec2>& points) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (const Vec2& p : points) placed.push_back(DesignPos(p));
    return placed;
}

void FitScale(Node* node) {
    if (!node) return;
    node->setScaleX(FitX());
    node->setScaleY(FitY());
}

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

Vec2 DesignPos(float x, float y) { return {x * FitX(), y * FitY()}; }

void FitScale(Node* node) {
    if (!node) return;
    node->setScaleX(FitX());
    node->setScaleY(FitY());
}

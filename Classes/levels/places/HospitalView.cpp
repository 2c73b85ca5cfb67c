#include "levels/places/HospitalView.h"

#include "SceneFactory.h"

engine::Scene* HospitalView::createScene() { return sceneWithLayer<HospitalView>(); }

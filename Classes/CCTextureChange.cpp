#include "Classes/CCTextureChange.h"

#include <new>

#include "engine/render/TextureCache.h"
#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"

using namespace engine;

CCTextureChange* CCTextureChange::create(const std::string& imageFile) {
    return createAutoreleased<CCTextureChange>(imageFile);
}

bool CCTextureChange::init(const std::string& imageFile) {
    if (!initWithDuration(kDuration)) return false;
    _imageFile = imageFile;
    return true;
}

void CCTextureChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* picture = dynamic_cast<FrameTarget*>(target);
    if (!picture) {
        logActionProblemOnce("CCTextureChange run on a node that has no picture; ignored");
        return;
    }
    picture->setFrameTexture(TextureCache::getInstance()->addImage(_imageFile));
}

CCTextureChange* CCTextureChange::clone() const { return create(_imageFile); }

CCTextureChange* CCTextureChange::reverse() const {
    // It does not know the picture it replaced.
    logActionProblemOnce("CCTextureChange has no reverse");
    return nullptr;
}

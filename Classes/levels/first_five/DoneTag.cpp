/*
 * Reads and sets the finished tag; a null item counts as unfinished.
 */
#include "Classes/levels/first_five/DoneTag.h"

#include "engine/scene/Node.h"

bool DoneTag::Is(const engine::Node* item) { return item && item->getTag() == kTag; }

void DoneTag::Mark(engine::Node* item) {
    if (item) item->setTag(kTag);
}

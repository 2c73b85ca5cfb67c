/*
 * Keeps a control's state in its opacity; a null control never counts as armed, and arming one
 * does nothing.
 */
#include "Classes/levels/first_five/OpacityMark.h"

#include "engine/scene/Node.h"

bool OpacityMark::IsArmed(const engine::Node* control) const { return control && control->getOpacity() == armed; }

bool OpacityMark::Take(engine::Node* control) const {
    if (!IsArmed(control)) return false;
    control->setOpacity(used);
    return true;
}

void OpacityMark::Arm(engine::Node* control) const {
    if (control) control->setOpacity(armed);
}

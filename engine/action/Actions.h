#pragma once
// Everything a node can run, in one include.
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/ActionTargets.h"

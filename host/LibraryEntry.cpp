#include "host/LibraryEntry.h"

#include <memory>

#include "Classes/GameApplication.h"
#include "engine/base/Log.h"

namespace {
// Owns the application for the whole process. Storing a new one deletes the
// old; the new object has registered itself by then, so the engine never
// points at a deleted application.
std::unique_ptr<GameApplication> gApplication;
}  // namespace

extern "C" void game_library_init(void*) {
    engine::logTagged("main", "game library init");
    gApplication = std::make_unique<GameApplication>();
    GameApplication::registerNativeMethods();
}

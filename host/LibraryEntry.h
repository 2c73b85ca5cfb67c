#pragma once

// The library's init entry, called once by the platform glue when the host
// loads the library, before any other entry. It creates the one application
// object; the glue then drives it through the application callbacks
// (context attributes, launch, background, foreground). `env` is the host's
// native-interface environment, unused here.
extern "C" void game_library_init(void* env);

# The libraries the game, the engine and the asset generator link.
#
# SDL2 and its image, font and mixer libraries come from the CMake package
# configs they ship where the system has them (Debian does), else from
# pkg-config; the target `sdl_libraries` stands for all four either way.
# mpg123 is found the same way (Debian ships only its pkg-config file); LAME
# ships neither, so it is found as a plain library.

find_package(PkgConfig)
add_library(sdl_libraries INTERFACE)
foreach(entry IN ITEMS "SDL2:sdl2" "SDL2_image:SDL2_image" "SDL2_ttf:SDL2_ttf" "SDL2_mixer:SDL2_mixer")
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 package)
  list(GET entry 1 module)
  find_package(${package} CONFIG QUIET)
  if(TARGET ${package}::${package})
    target_link_libraries(sdl_libraries INTERFACE ${package}::${package})
    message(STATUS "${package}: package config in ${${package}_DIR}")
  elseif(TARGET ${package}::${package}-static)
    target_link_libraries(sdl_libraries INTERFACE ${package}::${package}-static)
    message(STATUS "${package}: package config in ${${package}_DIR}")
  elseif(PKG_CONFIG_FOUND)
    pkg_check_modules(PC_${package} REQUIRED IMPORTED_TARGET ${module})
    target_link_libraries(sdl_libraries INTERFACE PkgConfig::PC_${package})
    message(STATUS "${package}: pkg-config module ${module}")
  else()
    message(FATAL_ERROR "${package} not found: neither its CMake package config nor pkg-config is there")
  endif()
endforeach()

add_library(mpg123_library INTERFACE)
find_package(mpg123 CONFIG QUIET)
if(TARGET MPG123::libmpg123)
  target_link_libraries(mpg123_library INTERFACE MPG123::libmpg123)
elseif(PKG_CONFIG_FOUND)
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  target_link_libraries(mpg123_library INTERFACE PkgConfig::MPG123)
else()
  message(FATAL_ERROR "mpg123 not found: neither its CMake package config nor pkg-config is there")
endif()

find_library(MP3LAME_LIBRARY NAMES mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR NAMES lame/lame.h REQUIRED)
add_library(mp3lame::mp3lame UNKNOWN IMPORTED)
set_target_properties(mp3lame::mp3lame PROPERTIES
  IMPORTED_LOCATION "${MP3LAME_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${MP3LAME_INCLUDE_DIR}")

# Cairo, the asset generator's drawing, ships a pkg-config file; without
# pkg-config it is found as a plain library.
add_library(cairo_library INTERFACE)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
  target_link_libraries(cairo_library INTERFACE PkgConfig::CAIRO)
else()
  find_library(CAIRO_LIBRARY NAMES cairo REQUIRED)
  find_path(CAIRO_INCLUDE_DIR NAMES cairo.h PATH_SUFFIXES cairo REQUIRED)
  target_link_libraries(cairo_library INTERFACE ${CAIRO_LIBRARY})
  target_include_directories(cairo_library INTERFACE ${CAIRO_INCLUDE_DIR})
endif()

find_package(pugixml REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ZLIB REQUIRED)

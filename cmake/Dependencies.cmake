# Every third-party library comes from a Debian package (scripts/install-deps.sh).
# Their headers are system includes so our -Wall -Wextra stays about our own code.

find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

# Bullet's own CONFIG file names a library Debian does not ship; CMake's module works.
find_package(Bullet MODULE REQUIRED)
add_library(drovane_bullet INTERFACE)
target_include_directories(drovane_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(drovane_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship no CMake or pkg-config description.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(drovane_recast INTERFACE)
target_include_directories(drovane_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(drovane_recast INTERFACE
  ${RECAST_DetourCrowd_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

# The window (SDL2, OpenGL, Dear ImGui with its SDL2 and OpenGL3 back ends built in). Without
# them the game still builds and `drovane play` runs headless.
find_package(SDL2 QUIET)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
endif()
if(SDL2_FOUND AND OpenGL_FOUND AND IMGUI_FOUND)
  set(DROVANE_HAVE_WINDOW ON)
  add_library(drovane_imgui INTERFACE)
  # ImGui's headers sit flat in /usr/include/imgui; its back ends include "imgui.h".
  target_include_directories(drovane_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIRS})
  target_link_libraries(drovane_imgui INTERFACE PkgConfig::IMGUI SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
else()
  set(DROVANE_HAVE_WINDOW OFF)
  message(STATUS "drovane: SDL2, OpenGL or imgui not found; `drovane play` will be headless only")
endif()

if(DROVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DROVANE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

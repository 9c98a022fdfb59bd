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

if(DROVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DROVANE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

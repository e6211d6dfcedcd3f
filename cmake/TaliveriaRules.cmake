# The rules library, defined once for the game's build and for the fuzzers' own build: every
# top-level .cpp file of the subsystems, and the few libraries the rules read files with.
#
# The subsystems in the order they are layered: each folder uses only the folders before it
# (src/CMakeLists.txt refuses an include against the order). The program itself, app/, comes
# after all of them. This is the one list of them; the tests and the fuzzers take it from here.
set(TALIVERIA_SUBSYSTEMS core files protocol fight control battle situations editor)

function(taliveria_add_rules_library name source_dir)
  set(sources)
  foreach(subsystem IN LISTS TALIVERIA_SUBSYSTEMS)
    file(GLOB subsystem_rules CONFIGURE_DEPENDS "${source_dir}/${subsystem}/*.cpp")
    list(APPEND sources ${subsystem_rules})
  endforeach()

  find_package(Threads REQUIRED)
  find_package(PkgConfig REQUIRED)
  find_package(LibArchive REQUIRED)
  find_package(ZLIB REQUIRED)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${source_dir}")
  target_link_libraries(${name} PUBLIC Threads::Threads
                        PRIVATE LibArchive::LibArchive PkgConfig::NETTLE ZLIB::ZLIB)
endfunction()

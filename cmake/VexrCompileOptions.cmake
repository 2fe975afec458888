# Compile options shared by every target of the project.
set(CMAKE_AUTOMOC ON)

add_compile_options(-Wall -Wextra)

# The fuzz targets live in the sanitizer tree, so the tests and the fuzzing
# share one build of every library.
if(VEXR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VEXR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(VEXR_SANITIZE ON)
endif()

if(VEXR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The folders whose libraries the fuzz targets link. Only these carry
# libFuzzer's coverage: elsewhere its per-comparison callbacks would only
# slow the tests down.
set(VEXR_FUZZED_FOLDERS util radio config channels filewrite files)

# Adds a static library for one subsystem folder.
#   vexr_add_library(<target> SOURCES ... LIBS ...)
# Its include path holds its own folder only (as a link under the build
# tree, so "radio/Frame.h" keeps its folder name): a header of a folder the
# library does not link cannot be included, and a layering slip fails to
# compile instead of building by accident.
function(vexr_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(VEXR_FUZZ AND folder IN_LIST VEXR_FUZZED_FOLDERS)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Compile options shared by every target of the project.
set(CMAKE_AUTOMOC ON)

add_compile_options(-Wall -Wextra)
if(VEXR_FUZZ)
  # Coverage for libFuzzer and memory checks in every library the targets use.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()


if(VEXR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a static library for one subsystem folder.
#   vexr_add_library(<target> SOURCES ... LIBS ...)
function(vexr_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

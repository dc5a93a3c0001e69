# The few kinds of target that the project is made of.

find_package(PkgConfig REQUIRED)

# Library headers that nearly every file needs are parsed once.
set(COMMON_HEADERS
    <algorithm> <any> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <span>
    <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h> <glm/gtc/quaternion.hpp>)

function(add_precompiled_headers name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

add_precompiled_headers(common-headers ${COMMON_HEADERS})

# add_folder_library(name folder [USES our libraries...] [WRAPS pkg-config modules...])
#
# A library of every source file under a folder: static, or shared in the sanitizer build. The
# headers of what it wraps stay private to it.
function(add_folder_library name folder)
  cmake_parse_arguments(ARG "" "" "USES;WRAPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} ${QUELMOOR_LIBRARY_TYPE} ${sources})
  target_precompile_headers(${name} REUSE_FROM common-headers)
  target_link_libraries(${name} PUBLIC ${ARG_USES})
  if(ARG_WRAPS)
    pkg_check_modules(${name}-wrapped REQUIRED QUIET IMPORTED_TARGET ${ARG_WRAPS})
    target_link_libraries(${name} PRIVATE PkgConfig::${name}-wrapped)
    # Programs link what a library wraps whether it is static or shared, as some call it too.
    target_link_libraries(${name} INTERFACE $<LINK_ONLY:PkgConfig::${name}-wrapped>)
  endif()
endfunction()

# add_program(name source libraries...)
function(add_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_definitions(${name} PRIVATE QUELMOOR_VERSION="${PROJECT_VERSION}")
endfunction()

# How everything is compiled. Play, tests and benchmarks share one optimised build.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers are how options are passed, and they leave fields out on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -g1 -pthread)
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED FMT_SHARED)
add_link_options(-pthread -Wl,--as-needed -Wl,--gc-sections)
include_directories(${PROJECT_SOURCE_DIR}/src)

# The sanitizers keep every instrumented global alive, so a static library would be copied whole
# into each of the fifty programs: under them the libraries are shared instead.
set(QUELMOOR_LIBRARY_TYPE STATIC)
if(QUELMOOR_SANITIZE)
  set(QUELMOOR_LIBRARY_TYPE SHARED)
  # One code model for all, so that programs can reuse the libraries' precompiled headers.
  add_compile_options(-fPIC -Og -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  add_link_options(-fsanitize=address,undefined)
else()
  # GCC 12 reports overlaps that cannot happen inside std::string's own concatenation.
  add_compile_options(-O2 $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endif()

if(QUELMOOR_FUZZ)
  # Every library reports its coverage to the fuzzer. Clang warns of other things than GCC, which
  # the usual build holds the sources to.
  add_compile_options(-fsanitize=fuzzer-no-link -Wno-error)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

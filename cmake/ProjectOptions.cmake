# Build switches and the warning set shared by every target of the project.
# The sanitizers are no switch of the project: the asan and fuzz presets in
# CMakePresets.json pass them in the compiler and linker flags.

# Off, only the scenario library and what tests and measures it are built: all
# that a machine without Qt, such as a Windows cross build, can make.
option(VARDUN_WITH_QT "Build the window, the program, their tools, tests and package, all of which need Qt" ON)
option(VARDUN_BUILD_BENCHMARKS "Build the benchmarks in bench/" OFF)
option(VARDUN_BUILD_ARTGEN "Build tools/artgen, which paints the pictures in art/" OFF)
option(VARDUN_BUILD_FUZZERS "Build tests/fuzz/ with clang and libFuzzer instead of the other tests" OFF)
option(VARDUN_WERROR "Treat warnings as errors" OFF)

# glibc's checked string and memory functions, as Debian's own packages are
# built with. They need an optimised build, and a sanitizer checks those calls
# itself. Compilers that turn them on already may pick another level.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()

# Warnings are per target so that third-party code pulled in later is not held to them.
function(vardun_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- $<$<BOOL:${VARDUN_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
            $<$<BOOL:${VARDUN_WERROR}>:-Werror>)
    endif()
endfunction()

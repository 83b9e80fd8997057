# Build switches and the warning set shared by every target of the project.

option(VARDUN_BUILD_BENCHMARKS "Build the benchmarks in bench/" OFF)
option(VARDUN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VARDUN_BUILD_ARTGEN "Build tools/artgen, which paints the pictures in art/" OFF)

if(VARDUN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

option(VARDUN_BUILD_FUZZERS "Build tests/fuzz/ with clang and libFuzzer instead of the other tests" OFF)

if(VARDUN_BUILD_FUZZERS)
    # Coverage instrumentation everywhere guides the fuzzers through the code
    # under test; only the fuzzers themselves link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings are per target so that third-party code pulled in later is not held to them.
function(vardun_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
        $<$<BOOL:${VARDUN_WERROR}>:-Werror>)
endfunction()

option(VARDUN_WERROR "Treat warnings as errors" OFF)

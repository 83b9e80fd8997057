# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64),
# and runs what it builds under wine where wine is installed:
#   cmake --preset mingw && cmake --build --preset mingw && ctest --preset mingw
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model gives the C++ runtime std::thread and std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ and thread runtimes go into each program, so it runs with no DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# A prefix of its own under the build folder keeps the user's ~/.wine out of it.
find_program(VARDUN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(VARDUN_WINESERVER wineserver PATHS /usr/lib/wine)
if(VARDUN_WINE)
    set(VARDUN_WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${VARDUN_WINE_ENV};${VARDUN_WINE}")
endif()

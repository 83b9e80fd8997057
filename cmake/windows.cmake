# Cross-compiles the program and its tests for 64-bit Windows with Debian's
# MinGW-w64 and Qt built for Windows, and runs what it builds under wine
# where wine is installed:
#   scripts/windows-qt && cmake --preset windows && cmake --build --preset windows && ctest --preset windows
# scripts/windows-qt makes Qt ready in the folder this file looks in first;
# VARDUN_QT_WINDOWS, as a cache or environment variable, names another.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARDUN_QT_WINDOWS)
if(NOT VARDUN_QT_WINDOWS)
    if(DEFINED ENV{VARDUN_QT_WINDOWS})
        set(VARDUN_QT_WINDOWS "$ENV{VARDUN_QT_WINDOWS}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(VARDUN_QT_WINDOWS "$ENV{XDG_CACHE_HOME}/vardun-scenario/qt-6.4.2-mingw64")
    else()
        set(VARDUN_QT_WINDOWS "$ENV{HOME}/.cache/vardun-scenario/qt-6.4.2-mingw64")
    endif()
endif()
set(VARDUN_QT_WINDOWS "${VARDUN_QT_WINDOWS}" CACHE PATH "Qt built for Windows with MinGW-w64 (scripts/windows-qt)")
if(NOT EXISTS "${VARDUN_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "There is no Qt for Windows in ${VARDUN_QT_WINDOWS}: run scripts/windows-qt, which makes it ready there")
endif()
# Qt's own toolchain file sets the MinGW-w64 compilers (posix threads, for
# std::thread and std::mutex) and where CMake finds Qt.
include("${VARDUN_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose moc, rcc and uic the build runs")

# A prefix of its own under the build folder keeps the user's ~/.wine out of it.
find_program(VARDUN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(VARDUN_WINESERVER wineserver PATHS /usr/lib/wine)
if(VARDUN_WINE)
    set(VARDUN_WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${VARDUN_WINE_ENV};${VARDUN_WINE}")
endif()

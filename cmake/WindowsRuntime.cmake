# Windows looks for a program's DLLs beside it first. Every program of a
# Windows build goes into one folder, bin/, with the Qt and MinGW runtime DLLs
# they load, as they stand in the package; Qt finds its plugins in its own
# folder, and the package carries the ones the program uses.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The C++, GCC and thread runtimes of MinGW-w64, as the compiler finds them.
set(VARDUN_MINGW_RUNTIME_DLLS "")
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${dll}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND VARDUN_MINGW_RUNTIME_DLLS "${path}")
endforeach()
file(COPY ${VARDUN_MINGW_RUNTIME_DLLS} DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

# Qt looks for its plugins relative to its own DLL, which is now the copy:
# qt.conf sends it to the Qt it was copied from, on wine's drive for the
# build machine's root.
file(WRITE "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/qt.conf" "[Paths]\nPrefix=Z:${VARDUN_QT_WINDOWS}\n")

# Qt's DLLs, once Qt is found.
function(vardun_copy_qt_dlls)
    foreach(module IN LISTS ARGN)
        get_target_property(dll Qt6::${module} LOCATION)
        file(COPY "${dll}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    endforeach()
endfunction()

# format-check fails when a source file strays from the house style in
# .clang-format; format rewrites the files in it. clang-format's output moves
# between major versions, so the tree keeps to one, Debian 12's 14.
find_program(VARDUN_CLANG_FORMAT NAMES clang-format-14 clang-format)
if(NOT VARDUN_CLANG_FORMAT)
    return()
endif()
execute_process(COMMAND "${VARDUN_CLANG_FORMAT}" --version OUTPUT_VARIABLE clang_format_version)
if(NOT clang_format_version MATCHES "version 14\\.")
    message(STATUS "format-check needs clang-format 14; ${VARDUN_CLANG_FORMAT} is another")
    return()
endif()

set(formatted_sources "${PROJECT_SOURCE_DIR}/main.cpp")
foreach(folder IN ITEMS bench cli files scenario tests tools ui)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND formatted_sources ${folder_sources})
endforeach()

add_custom_target(format-check
    COMMAND "${VARDUN_CLANG_FORMAT}" --dry-run --Werror ${formatted_sources}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Checking the sources against .clang-format"
    VERBATIM)
add_custom_target(format
    COMMAND "${VARDUN_CLANG_FORMAT}" -i ${formatted_sources}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Formatting the sources with .clang-format"
    VERBATIM)

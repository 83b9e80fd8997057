# The tools the build runs on the build machine. A cross build cannot run its
# own programs, so it builds them once more, for the build machine and with
# its Qt (QT_HOST_PATH), as an external project: tools/host.
# Sets VARDUN_BAKE, which custom commands run and depend on.
if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(tools/bake)
    set(VARDUN_BAKE bake)
    return()
endif()

include(ExternalProject)
set(host_tools "${PROJECT_BINARY_DIR}/host-tools")
ExternalProject_Add(host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}/tools/host"
    BINARY_DIR "${host_tools}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${QT_HOST_PATH}" -DVARDUN_WERROR=${VARDUN_WERROR}
    INSTALL_COMMAND ""
    # The external build sees changes to the tools' sources itself.
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS "${host_tools}/bake/bake")
set(VARDUN_BAKE "${host_tools}/bake/bake")

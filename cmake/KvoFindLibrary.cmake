# kvo_find_library(NAME PKG HEADER LIBRARY DEBIAN): the body of a find
# module for a C library. Looks for HEADER and LIBRARY, with the pkg-config
# module PKG as a hint only (without pkg-config the usual places are
# searched), and defines the imported target NAME::NAME. When the library is
# missing, the message names the Debian package DEBIAN that brings it.
# A macro: find_package() reads NAME_FOUND in the caller's scope.
macro(kvo_find_library name pkg header library debian)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(PC_${name} QUIET ${pkg})
    endif()
    find_path(${name}_INCLUDE_DIR ${header} HINTS ${PC_${name}_INCLUDE_DIRS})
    find_library(${name}_LIBRARY NAMES ${library} HINTS ${PC_${name}_LIBRARY_DIRS})
    set(${name}_VERSION ${PC_${name}_VERSION})

    include(FindPackageHandleStandardArgs)
    find_package_handle_standard_args(${name}
        REQUIRED_VARS ${name}_LIBRARY ${name}_INCLUDE_DIR
        VERSION_VAR ${name}_VERSION
        REASON_FAILURE_MESSAGE "install the Debian package ${debian}")
    mark_as_advanced(${name}_INCLUDE_DIR ${name}_LIBRARY)

    if(${name}_FOUND AND NOT TARGET ${name}::${name})
        add_library(${name}::${name} UNKNOWN IMPORTED)
        set_target_properties(${name}::${name} PROPERTIES
            IMPORTED_LOCATION ${${name}_LIBRARY}
            INTERFACE_INCLUDE_DIRECTORIES ${${name}_INCLUDE_DIR})
    endif()
endmacro()

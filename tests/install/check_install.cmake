# Installs the build into a fresh prefix and checks that the programs, the
# desktop entries, the metainfo and the icons land where desktops look for
# them, and that every name one file gives is a file the install provides;
# that the engine library carries its major version in its SONAME, that each
# installed header compiles on its own, warning-free, from the prefix alone,
# and that pkg-config reads the installed quadrel.pc.
# Run with cmake -P; BUILD_DIR, PREFIX, BINDIR, DATADIR, LIBDIR, INCLUDEDIR,
# VERSION, VERSION_MAJOR, CXX, HEADERS, PROGRAMS, MANDIR and MAN_PAGES (the
# man pages made at build time) are set by the test.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(failures 0)
macro(fail text)
    message(SEND_ERROR "${text}")
    math(EXPR failures "${failures} + 1")
endmacro()

set(bin "${PREFIX}/${BINDIR}")
set(applications "${PREFIX}/${DATADIR}/applications")
set(metainfo "${PREFIX}/${DATADIR}/metainfo")
set(icons "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps")

# What must be there, whatever the entries say.
set(expected "${applications}/quadrel.desktop" "${icons}/io.github.quadrel.Quadrel.svg")
foreach(program IN LISTS PROGRAMS)
    list(APPEND expected "${bin}/${program}")
endforeach()
if("quadrel-lab" IN_LIST PROGRAMS)
    list(APPEND expected
        "${applications}/io.github.quadrel.Lab.desktop"
        "${metainfo}/io.github.quadrel.Lab.metainfo.xml"
        "${icons}/io.github.quadrel.Lab.svg"
        "${PREFIX}/${DATADIR}/doc/Quadrel/lab.md")
endif()
foreach(page IN LISTS MAN_PAGES)
    list(APPEND expected "${PREFIX}/${MANDIR}/man1/${page}.1")
endforeach()
set(lib "${PREFIX}/${LIBDIR}")
list(APPEND expected
    "${lib}/libquadrel.so.${VERSION}" "${lib}/libquadrel.so.${VERSION_MAJOR}" "${lib}/libquadrel.so"
    "${lib}/cmake/Quadrel/QuadrelConfig.cmake" "${lib}/cmake/Quadrel/QuadrelConfigVersion.cmake"
    "${lib}/cmake/Quadrel/QuadrelTargets.cmake" "${lib}/pkgconfig/quadrel.pc")
foreach(header IN LISTS HEADERS)
    list(APPEND expected "${PREFIX}/${INCLUDEDIR}/quadrel/${header}")
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS "${path}")
        fail("not installed: ${path}")
    endif()
endforeach()

# An installed program runs from the prefix alone, away from the build tree.
execute_process(COMMAND "${bin}/quadrel-bench" RESULT_VARIABLE result OUTPUT_VARIABLE report)
if(NOT result EQUAL 0 OR NOT report MATCHES "\nok\n?$")
    fail("the installed quadrel-bench did not report ok (${result}):\n${report}")
endif()

# The library's SONAME carries the major version only.
find_program(readelf readelf)
if(readelf AND EXISTS "${lib}/libquadrel.so.${VERSION}")
    execute_process(COMMAND "${readelf}" -d "${lib}/libquadrel.so.${VERSION}"
        OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
    if(NOT dynamic MATCHES "Library soname: \\[libquadrel\\.so\\.${VERSION_MAJOR}\\]")
        fail("libquadrel.so.${VERSION} has no SONAME libquadrel.so.${VERSION_MAJOR}:\n${dynamic}")
    endif()
endif()

# Each installed header alone, as an outside program includes it.
set(alone "${PREFIX}/header-alone.cpp")
foreach(header IN LISTS HEADERS)
    file(WRITE "${alone}" "#include <quadrel/${header}>\n")
    execute_process(
        COMMAND "${CXX}" -std=c++17 -Wall -Wextra -Werror -fsyntax-only
            -I "${PREFIX}/${INCLUDEDIR}" "${alone}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        fail("the installed quadrel/${header} does not compile on its own:\n${output}")
    endif()
endforeach()
file(REMOVE "${alone}")

# pkg-config finds the library and the headers under the prefix.
find_program(pkgconfig pkg-config)
if(pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "${lib}/pkgconfig")
    execute_process(COMMAND "${pkgconfig}" --modversion quadrel
        OUTPUT_VARIABLE modversion OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT modversion STREQUAL VERSION)
        fail("pkg-config --modversion quadrel gave '${modversion}' (${result}), not ${VERSION}")
    endif()
    execute_process(COMMAND "${pkgconfig}" --cflags --libs quadrel
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    file(REAL_PATH "${PREFIX}/${INCLUDEDIR}" include_real)
    string(REGEX MATCH "-I([^ ]+)" _ "${flags}")
    set(include_flag "${CMAKE_MATCH_1}")
    if(include_flag)
        file(REAL_PATH "${include_flag}" include_flag)
    endif()
    if(NOT result EQUAL 0 OR NOT include_flag STREQUAL include_real OR NOT flags MATCHES "-lquadrel")
        fail("pkg-config --cflags --libs quadrel gave '${flags}' (${result})")
    endif()
else()
    message(STATUS "pkg-config not found: quadrel.pc is only checked for presence")
endif()

# The value of KEY in the [Desktop Entry] group of a desktop file.
function(desktop_value file key out)
    file(STRINGS "${file}" lines REGEX "^${key}=")
    list(GET lines 0 line)
    string(REGEX REPLACE "^${key}=" "" value "${line}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(GLOB entries "${applications}/*.desktop")
foreach(entry IN LISTS entries)
    desktop_value("${entry}" Exec exec)
    string(REGEX REPLACE " .*" "" program "${exec}")
    if(NOT program IN_LIST PROGRAMS OR NOT EXISTS "${bin}/${program}")
        fail("${entry}: Exec names ${program}, which is not an installed program")
    endif()
    desktop_value("${entry}" Icon icon)
    if(NOT EXISTS "${icons}/${icon}.svg")
        fail("${entry}: Icon ${icon} is not in the installed hicolor theme")
    endif()
endforeach()

file(GLOB components "${metainfo}/*.metainfo.xml")
foreach(component IN LISTS components)
    file(READ "${component}" xml)
    get_filename_component(name "${component}" NAME)
    string(REGEX REPLACE "\\.metainfo\\.xml$" "" stem "${name}")
    string(REGEX MATCH "<id>([^<]*)</id>" _ "${xml}")
    if(NOT CMAKE_MATCH_1 STREQUAL stem)
        fail("${component}: id '${CMAKE_MATCH_1}' differs from the file name")
    endif()
    string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" _ "${xml}")
    if(NOT EXISTS "${applications}/${CMAKE_MATCH_1}")
        fail("${component}: launchable '${CMAKE_MATCH_1}' is not an installed desktop entry")
    endif()
    string(REGEX MATCH "<binary>([^<]*)</binary>" _ "${xml}")
    if(NOT EXISTS "${bin}/${CMAKE_MATCH_1}")
        fail("${component}: binary '${CMAKE_MATCH_1}' is not installed")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} install check(s) failed")
endif()
message(STATUS "installed layout in ${PREFIX} is complete")

# Installs the build into a fresh prefix and checks that the programs, the
# desktop entries, the metainfo and the icons land where desktops look for
# them, and that every name one file gives is a file the install provides.
# Run with cmake -P; BUILD_DIR, PREFIX, BINDIR, DATADIR, PROGRAMS, MANDIR
# and MAN_PAGES (the man pages made at build time) are set by the test.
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
        "${icons}/io.github.quadrel.Lab.svg")
endif()
foreach(page IN LISTS MAN_PAGES)
    list(APPEND expected "${PREFIX}/${MANDIR}/man1/${page}.1")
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

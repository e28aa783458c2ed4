# The example plugin from outside the tree: installs the build into a fresh
# prefix, configures and builds examples/strategy-plugin in a clean folder
# against that prefix alone, and runs the plugin in the installed
# quadrel-compare: it is listed, passes the test table (--self-test), and its
# rows on sample puzzles are valid, solved, within the limit and the memory
# rule, and agree with the built-in strategies' solutions. A search path
# (QUADREL_PLUGIN_PATH) naming the folder finds it too.
# Run with cmake -P; SOURCE_DIR, BUILD_DIR, WORK_DIR, BINDIR, LIBDIR, CXX and
# GENERATOR are set by the test. The commands are those of docs/plugins.md.
cmake_minimum_required(VERSION 3.20)

set(failures 0)
macro(fail text)
    message(SEND_ERROR "${text}")
    math(EXPR failures "${failures} + 1")
endmacro()

# Runs a command in WORK_DIR; its standard output goes to `out_var`, and a
# status other than 0 is fatal, with everything it wrote.
function(run out_var)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "`${command}` failed (${result}):\n${output}\n${errors}")
    endif()
    set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(example "${WORK_DIR}/example-build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# 1. The package, into a prefix of its own.
run(ignored "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# 2. The example as a project of its own: only the prefix is offered, and
#    neither package registry is read.
run(ignored "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples/strategy-plugin" -B "${example}"
    -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
run(ignored "${CMAKE_COMMAND}" --build "${example}")
set(plugin "${example}/lcv.so")
if(NOT EXISTS "${plugin}")
    message(FATAL_ERROR "the example built no ${plugin}")
endif()

# It found the package in the prefix and took nothing from Quadrel's tree.
file(STRINGS "${example}/CMakeCache.txt" package_dir REGEX "^Quadrel_DIR:")
if(NOT package_dir MATCHES "=${prefix}/")
    fail("the example found the package elsewhere: ${package_dir}")
endif()
file(GLOB_RECURSE build_files "${example}/CMakeFiles/*.make" "${example}/build.ninja"
    "${example}/CMakeFiles/*.txt")
foreach(file IN LISTS build_files)
    file(READ "${file}" text)
    foreach(tree "${SOURCE_DIR}/include" "${BUILD_DIR}/include" "${BUILD_DIR}/src")
        string(FIND "${text}" "${tree}" at)
        if(NOT at EQUAL -1)
            fail("${file} names ${tree}: the example did not build from the prefix alone")
        endif()
    endforeach()
endforeach()
find_program(readelf readelf)
if(readelf)
    run(dynamic "${readelf}" -d "${plugin}")
    if(NOT dynamic MATCHES "Shared library: \\[libquadrel\\.so\\.1\\]")
        fail("lcv.so does not need libquadrel.so.1:\n${dynamic}")
    endif()
endif()

set(compare "${prefix}/${BINDIR}/quadrel-compare")

# 3. Listed beside the built-in strategies.
run(list "${compare}" --plugin "${plugin}" --list-strategies)
if(NOT list MATCHES "(^|\n)lcv +MRV \\+ LCV [^\n]* 100000 [^\n]*aliases: least-constraining-value\n")
    fail("--list-strategies does not list lcv:\n${list}")
endif()
if(NOT list MATCHES "(^|\n)mrv[ \t]")
    fail("--list-strategies lost the built-in strategies:\n${list}")
endif()

# 4. The test table, every row passing.
run(report "${compare}" --plugin "${plugin}" --self-test)
if(NOT report MATCHES "\nlcv: ([0-9]+) of ([0-9]+) puzzles pass\nself-test passed\n$"
        OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    fail("--self-test did not pass:\n${report}")
endif()

# 5. Rows on sample puzzles beside two built-in strategies.
set(samples "${SOURCE_DIR}/data/9x9-hard.txt")
run(json "${compare}" --plugin "${plugin}" -s lcv,mrv,forward-checking --format json
    --solutions "${samples}")
string(JSON count LENGTH "${json}" rows)
set(lcv_rows 0)
math(EXPR last "${count} - 1")
foreach(k RANGE ${last})
    string(JSON strategy GET "${json}" rows ${k} strategy)
    string(JSON origin GET "${json}" rows ${k} origin)
    string(JSON status GET "${json}" rows ${k} status)
    string(JSON outcome GET "${json}" rows ${k} outcome)
    string(JSON valid GET "${json}" rows ${k} valid)
    string(JSON iterations GET "${json}" rows ${k} iterations)
    string(JSON limit GET "${json}" rows ${k} limit)
    string(JSON peak GET "${json}" rows ${k} peak_nodes)
    string(JSON memory GET "${json}" rows ${k} memory_bytes)
    string(JSON solution GET "${json}" rows ${k} solution)
    set(where "${strategy} on ${origin}")
    if(NOT status STREQUAL "Solucao encontrada!" OR NOT outcome STREQUAL "solved" OR NOT valid)
        fail("${where}: '${status}', outcome ${outcome}, valid ${valid}")
    endif()
    math(EXPR ceiling "${limit} + 2")
    if(iterations GREATER ceiling)
        fail("${where}: ${iterations} iterations, above the limit ${limit} + 2")
    endif()
    string(REGEX REPLACE "\\.0*$" "" whole_memory "${memory}")
    math(EXPR floor "16 * ${peak}")
    if(NOT whole_memory MATCHES "^[0-9]+$" OR whole_memory LESS floor)
        fail("${where}: memory ${memory} bytes, under 16 per board of the peak ${peak}")
    endif()
    # Each puzzle has one solution: every strategy finds the same.
    string(MAKE_C_IDENTIFIER "${origin}" key)
    if(DEFINED solution_${key} AND NOT solution_${key} STREQUAL solution)
        fail("${where}: solution ${solution} differs from ${solution_${key}}")
    endif()
    set(solution_${key} "${solution}")
    if(strategy STREQUAL "lcv")
        math(EXPR lcv_rows "${lcv_rows} + 1")
    endif()
endforeach()
file(STRINGS "${samples}" puzzles REGEX "^[^#]")
list(LENGTH puzzles puzzle_count)
if(NOT lcv_rows EQUAL puzzle_count)
    fail("${lcv_rows} rows of lcv for ${puzzle_count} puzzles")
endif()

# 6. Found through the search path, the folder named.
set(ENV{QUADREL_PLUGIN_PATH} "${example}")
run(table "${compare}" -s lcv "${samples}")
unset(ENV{QUADREL_PLUGIN_PATH})
if(NOT table MATCHES "lcv")
    fail("QUADREL_PLUGIN_PATH=${example} did not give lcv:\n${table}")
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} check(s) of the example plugin failed")
endif()
message(STATUS "the example plugin builds from ${prefix} alone and passes every check")

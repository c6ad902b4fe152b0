# qv_add_test(NAME SOURCES files... LIBS libs... [ENGINE] [DISPLAY] [MANUAL])
#   ENGINE:  the test loads the embedded Firebird engine. LeakSanitizer aborts
#            at exit in such a process, so leak detection is off for it; the
#            tests that never touch the engine keep it on.
#   DISPLAY: the test opens windows and needs an X display. On Linux CTest
#            runs it on a display of its own (tests/support/schermo_proprio.sh
#            starts an Xvfb for it alone), so that tests run side by side
#            cannot take the keyboard focus from each other's windows; the
#            Windows build's tests run under wine on the display of ./test.sh.
#            GTK's accessibility bridge is off, and LeakSanitizer ignores the
#            caches that fontconfig and D-Bus keep for the life of a process
#            (cmake/display_leaks.supp).
#   MANUAL:  built with the suite but not run by CTest: ./test.sh runs it on
#            its own, with the environment it needs.
#   SHARDS n: a long test program run by CTest as n tests side by side
#            (name_1of<n>, ...), each running every n-th of its tests
#            (GoogleTest's sharding), so that on a machine of few cores it
#            does not run alone at the end. They are started first, those
#            of more shards before: on a fresh tree CTest has no timings of
#            its own and goes by COST, here the number of shards.
#            Not in the Windows build, where they would take turns.

# Every test program that CTest runs (with what they start), without the
# other programs: what a build only for the tests needs.
add_custom_target(qv_tests)

function(qv_add_test name)
  cmake_parse_arguments(T "ENGINE;DISPLAY;MANUAL" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qv_testsupport GTest::gtest GTest::gmock)
  if(NOT T_DISPLAY)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # GoogleTest's and the toolkit's headers are most of what a test file
  # compiles: precompiled once per test program.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <wx/string.h>
                            <wx/datetime.h> <string> <vector> <memory> <functional>)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_MANUAL)
    # Built by name where it is run (./test.sh), not by every build.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  add_dependencies(qv_tests ${name})
  if(T_DISPLAY AND NOT WIN32)
    set(command ${CMAKE_SOURCE_DIR}/tests/support/schermo_proprio.sh $<TARGET_FILE:${name}>)
  else()
    set(command ${name})
  endif()
  set(env "ISC_USER=QUORVEL" "ISC_PASSWORD=lamdo")
  if(T_ENGINE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(T_DISPLAY)
    list(APPEND env "NO_AT_BRIDGE=1"
         "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/display_leaks.supp")
  endif()
  # Under wine the tests that show windows take the one display in turn:
  # shards would only wait for each other.
  if(NOT T_SHARDS OR WIN32)
    qv_add_test_run(${name} "${command}" "${env}" 0 ${T_DISPLAY})
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${shard} + 1")
    qv_add_test_run(${name}_${number}of${T_SHARDS} "${command}"
                    "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}"
                    ${T_SHARDS} ${T_DISPLAY})
  endforeach()
endfunction()

function(qv_add_test_run test command env cost display)
  add_test(NAME ${test} COMMAND ${command})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 COST ${cost})
  # Under wine the windows of a test share the display with the Windows
  # end-to-end tests, which type keys into the program's windows: one at a
  # time.
  if(display AND WIN32)
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK schermo)
  endif()
endfunction()

# qv_test_beside_engine(NAME): on Windows the test program is built into a
# folder of its own beside a copy of the embedded Firebird installation
# (QV_MSW_FIREBIRD), as the program lies beside Varesko's: the client library
# is looked for there first. Other test programs keep a folder without one.
# The copy is made again when the installation is another or was rebuilt
# (its .complete marker).
function(qv_test_beside_engine name)
  if(NOT WIN32)
    return()
  endif()
  set(folder ${CMAKE_BINARY_DIR}/tests/motore)
  if(NOT TARGET qv_motore_windows)
    # A mark named after the installation's folder: another installation has
    # none yet, whatever the dates of the files.
    get_filename_component(installazione ${QV_MSW_FIREBIRD} NAME)
    set(copiata ${folder}/.copia-${installazione})
    add_custom_command(OUTPUT ${copiata}
                       COMMAND ${CMAKE_COMMAND} -E copy_directory ${QV_MSW_FIREBIRD} ${folder}
                       COMMAND ${CMAKE_COMMAND} -E touch ${copiata}
                       DEPENDS ${QV_MSW_FIREBIRD}/.complete VERBATIM)
    add_custom_target(qv_motore_windows DEPENDS ${copiata})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  add_dependencies(${name} qv_motore_windows)
endfunction()

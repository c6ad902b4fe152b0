# qv_check_headers(TARGET [FOLDER folder])
#   With QV_CHECK_HEADERS on, compiles every header under the folder (the
#   current source folder by default) in a source file of its own that
#   includes it twice, with the include folders, definitions and options of
#   the target that uses it: a header that leans on what an earlier include
#   brought, or that lacks its include guard, fails the build. Outside unity
#   batches and precompiled headers, which would hide both.
#
#   The headers are found by listing the folder, unlike sources, which every
#   target names: a new header is checked without anyone adding it here.
option(QV_CHECK_HEADERS "Compile every header on its own" OFF)

function(qv_check_headers target)
  if(NOT QV_CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(H "" "FOLDER" "" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(H_FOLDER)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${H_FOLDER})
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.h)
  set(sources)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${name}.cpp)
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    # Rewritten only when the text changes, so that nothing rebuilds needlessly.
    if(EXISTS ${source})
      file(READ ${source} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} ${text})
    endif()
    list(APPEND sources ${source})
  endforeach()
  set(check ${target}_header_check)
  add_library(${check} OBJECT ${sources})
  target_include_directories(${check} PRIVATE ${PROJECT_SOURCE_DIR}
                             $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON)
endfunction()

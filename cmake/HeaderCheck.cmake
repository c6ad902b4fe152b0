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
#
#   A header that a source of the target includes first is already compiled
#   on its own there, in a build without unity batches and precompiled
#   headers: it needs no source of its own, only its `#pragma once`, which
#   is looked for in its text.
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
  qv_headers_included_first(${target} first)
  set(sources)
  foreach(header IN LISTS headers)
    if(header IN_LIST first)
      qv_check_header_guard(${header})
      continue()
    endif()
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
  if(NOT sources)
    return()
  endif()
  add_library(${check} OBJECT ${sources})
  target_include_directories(${check} PRIVATE ${PROJECT_SOURCE_DIR}
                             $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON)
endfunction()

# The headers that the target's sources include before anything else, in a
# build where each source is compiled alone (none otherwise).
function(qv_headers_included_first target result)
  set(first)
  if(NOT CMAKE_UNITY_BUILD AND CMAKE_DISABLE_PRECOMPILE_HEADERS)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      if(NOT EXISTS ${path})
        continue()
      endif()
      file(STRINGS ${path} include REGEX "^#include " LIMIT_COUNT 1)
      # By its path from the tree's root, or from the library's include/
      # folder for its public headers.
      if(include MATCHES "^#include \"([^\"]+)\"")
        file(RELATIVE_PATH public ${PROJECT_SOURCE_DIR}
             ${CMAKE_CURRENT_SOURCE_DIR}/include/${CMAKE_MATCH_1})
        list(APPEND first ${CMAKE_MATCH_1} ${public})
      endif()
    endforeach()
  endif()
  set(${result} ${first} PARENT_SCOPE)
endfunction()

function(qv_check_header_guard header)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} guard REGEX "^#pragma once$" LIMIT_COUNT 1)
  if(NOT guard)
    message(SEND_ERROR "${header} has no #pragma once")
  endif()
endfunction()

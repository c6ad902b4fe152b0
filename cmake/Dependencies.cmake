# Imported targets for the libraries: wx::base (strings, dates,
# configuration), wx::core (windows), Firebird::headers (the client library's
# C declarations) and, outside Windows, Firebird::client (the client library
# linked at build time, for the tools and tests that call its C interface
# directly; the program itself loads it at run time).

if(CMAKE_CROSSCOMPILING)
  # The toolkit built for the target (tools/build_windows_deps.sh), never the
  # build machine's own.
  find_program(WX_CONFIG wx-config PATHS ${CMAKE_FIND_ROOT_PATH} PATH_SUFFIXES bin
               NO_DEFAULT_PATH REQUIRED)
else()
  find_program(WX_CONFIG wx-config REQUIRED)
endif()

function(qv_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                  OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  # wx-config marks base-only code with wxUSE_GUI=0; a window library that
  # links both wx::base and wx::core would then see no GUI declarations.
  list(REMOVE_ITEM cxxflags -DwxUSE_GUI=0)
  # On Windows wx-config makes every program a GUI one; test programs stay
  # console programs, and the program sets WIN32_EXECUTABLE itself.
  list(REMOVE_ITEM ldflags -mwindows -Wl,--subsystem,windows)
  # The include folders also serve the Windows resource compiler (the
  # toolkit's wx/msw/wx.rc); the other flags are the C++ compiler's alone.
  set(include_dirs ${cxxflags})
  list(FILTER include_dirs INCLUDE REGEX "^-I")
  list(TRANSFORM include_dirs REPLACE "^-I" "")
  list(FILTER cxxflags EXCLUDE REGEX "^-I")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${include_dirs})
  target_compile_options(${name} INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

qv_wx_target(wx::base base)
qv_wx_target(wx::core "core,base")

add_library(Firebird::headers INTERFACE IMPORTED GLOBAL)
if(CMAKE_CROSSCOMPILING)
  # ibase.h of the build machine's firebird-dev serves every platform. It is
  # copied alone, so that no other header of the build machine is seen.
  find_path(FBCLIENT_HOST_INCLUDE_DIR ibase.h NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(COPY ${FBCLIENT_HOST_INCLUDE_DIR}/ibase.h DESTINATION ${CMAKE_BINARY_DIR}/firebird/include)
  target_include_directories(Firebird::headers INTERFACE ${CMAKE_BINARY_DIR}/firebird/include)
  # A Firebird for Windows to test with (tools/build_windows_firebird.sh): the
  # embedded installation that a Varesko keeps beside Varesko.exe, client
  # library and engine; never part of the package.
  set(QV_MSW_FIREBIRD "" CACHE PATH
      "Folder of the embedded Firebird installation for Windows used by the tests")
else()
  find_path(FBCLIENT_INCLUDE_DIR ibase.h REQUIRED)
  target_include_directories(Firebird::headers INTERFACE ${FBCLIENT_INCLUDE_DIR})
  find_library(FBCLIENT_LIBRARY fbclient REQUIRED)
  add_library(Firebird::client INTERFACE IMPORTED GLOBAL)
  target_link_libraries(Firebird::client INTERFACE Firebird::headers ${FBCLIENT_LIBRARY})
endif()

find_package(GTest REQUIRED)

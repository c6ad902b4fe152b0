# Imported targets for the system libraries: wx::base (strings, dates,
# configuration), wx::core (windows) and Firebird::client.

find_program(WX_CONFIG wx-config REQUIRED)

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
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_compile_options(${name} INTERFACE ${cxxflags})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

qv_wx_target(wx::base base)
qv_wx_target(wx::core "core,base")

find_library(FBCLIENT_LIBRARY fbclient REQUIRED)
find_path(FBCLIENT_INCLUDE_DIR ibase.h REQUIRED)
add_library(Firebird::client INTERFACE IMPORTED GLOBAL)
target_link_libraries(Firebird::client INTERFACE ${FBCLIENT_LIBRARY})
target_include_directories(Firebird::client INTERFACE ${FBCLIENT_INCLUDE_DIR})

find_package(GTest REQUIRED)

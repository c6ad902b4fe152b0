# Cross-builds the program and its tests for 32-bit Windows with Debian's
# MinGW-w64 compilers (posix thread model: GCC 12's win32 model lacks
# std::thread and std::mutex). 32-bit because Olmero and Varesko are: the
# client library and the embedded engine that a Varesko installation keeps
# beside Varesko.exe are 32-bit DLLs, which only a 32-bit program can load.
#
# QV_MSW_PREFIXES: the install folders of the libraries built for Windows
# (printed by tools/build_windows_deps.sh), searched before MinGW's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QV_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QV_MINGW}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QV_MSW_PREFIXES)
set(CMAKE_FIND_ROOT_PATH ${QV_MSW_PREFIXES} /usr/${QV_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program and DLL statically linked, MinGW's runtime included, so that it
# needs no DLL beside it (32-bit code would otherwise load libgcc's
# libgcc_s_dw2-1.dll); the libraries' own folders for wx-config's -lpng -ljpeg.
set(qv_link_flags "-static")
foreach(prefix IN LISTS QV_MSW_PREFIXES)
  string(APPEND qv_link_flags " -L${prefix}/lib")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${qv_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs under wine, in a Windows installation of the
# build folder's own (tools/wine.sh makes it when it is missing).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine.sh ${CMAKE_BINARY_DIR}/wine)

# The package of the Windows program, made with every build:
#   dist/importa_da_olmero_a_varesko-<version>-windows-x86.zip
#     importa_da_olmero_a_varesko.exe   the program without its debug information and symbols
#     LEGGIMI.txt                       what the person who runs the migration reads
#   dist/importa_da_olmero_a_varesko-<version>-windows-x86.debug
#     the debug information, kept here and never shipped; the program names it
#     (a GNU debug link), so a debugger finds it when it lies beside the .exe.
# The files lie at the top of the archive, to be put into Varesko's folder.
# The name tells the program's word size as Windows names it (x86): the
# package and its LEGGIMI.txt are those of the 32-bit program, which loads
# only a 32-bit client library, as the products' own.

if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "The Windows program is built 32-bit: cmake/mingw-w64-i686.cmake")
endif()
# In the cache as well, where tools/pacchetto_windows.sh reads it.
set(QV_PACCHETTO_NOME importa_da_olmero_a_varesko-${PROJECT_VERSION}-windows-x86
    CACHE INTERNAL "The Windows package's name, without its extension")
set(QV_PACCHETTO_ZIP ${CMAKE_BINARY_DIR}/dist/${QV_PACCHETTO_NOME}.zip)
set(qv_contenuto ${CMAKE_BINARY_DIR}/dist/${QV_PACCHETTO_NOME})
set(qv_debug ${CMAKE_BINARY_DIR}/dist/${QV_PACCHETTO_NOME}.debug)
set(qv_programma importa_da_olmero_a_varesko.exe)

# Windows' own line ends, so that every editor shows the lines.
configure_file(${PROJECT_SOURCE_DIR}/app/risorse/LEGGIMI.txt ${qv_contenuto}/LEGGIMI.txt
               @ONLY NEWLINE_STYLE CRLF)

add_custom_command(
  OUTPUT ${QV_PACCHETTO_ZIP}
  BYPRODUCTS ${qv_debug} ${qv_contenuto}/${qv_programma}
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:importa_da_olmero_a_varesko> ${qv_debug}
  COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${qv_debug}
          $<TARGET_FILE:importa_da_olmero_a_varesko> ${qv_contenuto}/${qv_programma}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QV_PACCHETTO_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${QV_PACCHETTO_ZIP} --format=zip ${qv_programma} LEGGIMI.txt
  WORKING_DIRECTORY ${qv_contenuto}
  DEPENDS importa_da_olmero_a_varesko ${qv_contenuto}/LEGGIMI.txt
  COMMENT "Package ${QV_PACCHETTO_NOME}.zip"
  VERBATIM)
add_custom_target(pacchetto_windows ALL DEPENDS ${QV_PACCHETTO_ZIP})

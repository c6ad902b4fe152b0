# The package of the Windows program, made with every build:
#   dist/importa_da_olmero_a_varesko-<version>-windows-x64.zip
#     importa_da_olmero_a_varesko.exe   the program without its debug information and symbols
#     LEGGIMI.txt                       what the person who runs the migration reads
#   dist/importa_da_olmero_a_varesko-<version>-windows-x64.debug
#     the debug information, kept here and never shipped; the program names it
#     (a GNU debug link), so a debugger finds it when it lies beside the .exe.
# The files lie at the top of the archive, to be put into Varesko's folder.

set(QV_PACCHETTO_NOME importa_da_olmero_a_varesko-${PROJECT_VERSION}-windows-x64)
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

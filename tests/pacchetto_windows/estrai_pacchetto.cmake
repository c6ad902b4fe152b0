# Unpacks the package as a user does, into a folder that holds Varesko.exe:
#   cmake -DPACCHETTO=<zip> -DCARTELLA=<folder> -P estrai_pacchetto.cmake
file(REMOVE_RECURSE ${CARTELLA})
file(MAKE_DIRECTORY ${CARTELLA})
file(TOUCH ${CARTELLA}/Varesko.exe)
file(ARCHIVE_EXTRACT INPUT ${PACCHETTO} DESTINATION ${CARTELLA})

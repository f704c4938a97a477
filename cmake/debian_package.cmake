# The manual pages and the Debian package of the programs (`make package`), made so that
# lintian passes it: pages compressed, a copyright file and a changelog in
# /usr/share/doc/varnel, the Maintainer a setting.

# Every manual page of man/, compressed beside the programs. -n keeps the name and time
# out of the archive, so the same page always gives the same file.
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(compressed_pages)
foreach(page IN LISTS man_pages)
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${page} > ${compressed}
    DEPENDS ${page} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION share/man/man1)

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(changelog ${packaging}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^varnel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${changelog_top}': "
                      "give version ${PROJECT_VERSION} its entry first")
endif()
# Whoever signed the latest changelog entry maintains the package unless told otherwise.
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- (.+>)  ")
    set(changelog_signer "${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
set(VARNEL_MAINTAINER "${changelog_signer}" CACHE STRING
    "The Maintainer field of the Debian package (make package MAINTAINER=...)")

set(compressed_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${compressed_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${changelog} > ${compressed_changelog}
  DEPENDS ${changelog} VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${compressed_changelog})
install(FILES ${packaging}/copyright ${compressed_changelog} DESTINATION share/doc/varnel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "Varnel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard control of the Kenwood TS-940S transceiver")
# The summary above is its first line.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Runs a Kenwood TS-940S HF transceiver from the keyboard over its serial\n"
  "computer interface, full screen on an 80 x 25 terminal: frequencies, modes,\n"
  "VFOs and memories, split, RIT/XIT, keyboard tuning, memory files and scanning.\n"
  "With varninst, its installer, varnmry, which trades memory files as CHIRP\n"
  "CSV, varnspot, which lists DX-cluster spots and tunes them through varnmain,\n"
  "and ts940sim, a simulated radio.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARNEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)

# What a Debian package holds beside the programs, and the CPack settings
# that make the package. scripts/package.sh builds a release tree and runs
# cpack; the packaging tests run cpack on the tree they were built in.
# A sanitizer tree makes no package, and its programs would run under the
# leak checker when help2man asks them for --help.
if(NOT (UNIX AND NOT APPLE) OR VEXR_SANITIZE)
  return()
endif()

set(VEXR_PACKAGING_SOURCE ${PROJECT_SOURCE_DIR}/packaging)
set(VEXR_PACKAGING_BINARY ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VEXR_PACKAGING_BINARY})

# The tools are Debian packages of the install script. Without one the build
# still works; the package then lacks those files and its tests say so.
find_program(VEXR_GZIP gzip)
find_program(VEXR_HELP2MAN help2man)
find_program(VEXR_RSVG_CONVERT rsvg-convert)
foreach(tool VEXR_GZIP VEXR_HELP2MAN VEXR_RSVG_CONVERT)
  if(NOT ${tool})
    message(STATUS "${tool} not found: the Debian package will be incomplete (run scripts/install-deps.sh)")
  endif()
endforeach()

set(vexr_package_files)

# Manual pages and the changelog go in compressed, without a time stamp in the
# gzip header, so the same sources give the same package.
function(vexr_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${VEXR_GZIP} -9nc ${input} > ${output}
    DEPENDS ${input}
    VERBATIM)
  set(vexr_package_files ${vexr_package_files} ${output} PARENT_SCOPE)
endfunction()

# Icon: the drawing, and the bitmaps that menus without SVG support show.
install(FILES ${VEXR_PACKAGING_SOURCE}/vexr-programmer.svg DESTINATION share/icons/hicolor/scalable/apps)
if(VEXR_RSVG_CONVERT)
  foreach(size 48 256)
    set(png ${VEXR_PACKAGING_BINARY}/icon-${size}/vexr-programmer.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXR_PACKAGING_BINARY}/icon-${size}
      COMMAND ${VEXR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${VEXR_PACKAGING_SOURCE}/vexr-programmer.svg
      DEPENDS ${VEXR_PACKAGING_SOURCE}/vexr-programmer.svg
      VERBATIM)
    list(APPEND vexr_package_files ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

if(VEXR_GZIP)
  # The window takes no options, so its page is written by hand.
  configure_file(${VEXR_PACKAGING_SOURCE}/vexr-programmer.1.in ${VEXR_PACKAGING_BINARY}/vexr-programmer.1 @ONLY)
  vexr_gzip(${VEXR_PACKAGING_BINARY}/vexr-programmer.1 ${VEXR_PACKAGING_BINARY}/vexr-programmer.1.gz)
  set(vexr_man_pages ${VEXR_PACKAGING_BINARY}/vexr-programmer.1.gz)

  # The two command-line programs' pages come from their --help, so they
  # never fall behind the options.
  if(VEXR_HELP2MAN)
    set(vexr_cli_what "command-line companion of the UHF data radio programmer")
    set(vexr_sim_what "simulated UHF data radio on a pseudo-terminal")
    foreach(program vexr-cli vexr-radiosim)
      if(program STREQUAL vexr-cli)
        set(what "${vexr_cli_what}")
      else()
        set(what "${vexr_sim_what}")
      endif()
      set(page ${VEXR_PACKAGING_BINARY}/${program}.1)
      # Examples and cross references that --help has no room for.
      set(extra ${VEXR_PACKAGING_SOURCE}/${program}.h2m)
      add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${VEXR_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
                --name=${what} --section=1 --include=${extra} --output=${page} $<TARGET_FILE:${program}>
        DEPENDS ${program} ${extra}
        VERBATIM)
      vexr_gzip(${page} ${page}.gz)
      list(APPEND vexr_man_pages ${page}.gz)
    endforeach()
  endif()
  install(FILES ${vexr_man_pages} DESTINATION share/man/man1)

  vexr_gzip(${VEXR_PACKAGING_SOURCE}/changelog ${VEXR_PACKAGING_BINARY}/changelog.gz)
  install(FILES ${VEXR_PACKAGING_BINARY}/changelog.gz DESTINATION share/doc/vexr-programmer)

  # What vexr-cli --json prints, for scripts written on the laptop itself.
  vexr_gzip(${PROJECT_SOURCE_DIR}/docs/cli-json.md ${VEXR_PACKAGING_BINARY}/cli-json.md.gz)
  install(FILES ${VEXR_PACKAGING_BINARY}/cli-json.md.gz DESTINATION share/doc/vexr-programmer)
endif()

add_custom_target(vexr_package_files ALL DEPENDS ${vexr_package_files})

install(FILES ${VEXR_PACKAGING_SOURCE}/copyright DESTINATION share/doc/vexr-programmer)
install(FILES ${VEXR_PACKAGING_SOURCE}/com.corvane.vexr_programmer.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VEXR_PACKAGING_SOURCE}/vexr-cli.bash-completion
        DESTINATION share/bash-completion/completions RENAME vexr-cli)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexr-programmer)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <radio-programmer@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for UHF data radios")
# Lines of the extended description stay under 80 columns, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Reads the whole configuration of 35-watt UHF data radios that broadcast\n"
  "and relay GNSS correction data for surveyors (identity, radio settings,\n"
  "200-channel table) over a serial port, edits it, checks it against FCC\n"
  "plausibility rules, writes it back, keeps it in files and exports a\n"
  "listing.\n"
  ".\n"
  "The package holds the desktop window, the command-line companion vexr-cli\n"
  "and the radio simulator vexr-radiosim.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the programs link, so the Depends line
# follows the Qt of the machine that built the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The packaging user's umask must not leak into the package's folders.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

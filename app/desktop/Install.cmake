# Run by `cmake --install`: writes the desktop entry with the installed program's full path, so that
# the desktop can start it for a loom:// link wherever the prefix is.
set(LOOM_INSTALLED_EXECUTABLE "${CMAKE_INSTALL_PREFIX}/bin/loom")
if(DEFINED ENV{DESTDIR})
    set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
else()
    set(destination "${CMAKE_INSTALL_PREFIX}/share/applications")
endif()
configure_file("${LOOM_DESKTOP_TEMPLATE}" "${destination}/loom.desktop" @ONLY)
message(STATUS "Installing: ${destination}/loom.desktop")

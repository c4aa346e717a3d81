# Installation into the standard folders of a Linux desktop, and the .deb package made from
# it. The program looks for its catalogues and help beside the executable first (the build
# folder) and then in ../share/varoziz (an installed program), so the folders below must keep
# that relation.
include(GNUInstallDirs)

# The AppStream component id; the launcher is named after it, as desktops expect, and the
# program announces the same name to the window system.
set(VAROZIZ_APP_ID org.example.Varoziz)
set(VAROZIZ_DATA_DIR "${CMAKE_INSTALL_DATADIR}/varoziz")

install(TARGETS varoziz RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The sound and calendar modules, found by the program at ../lib/varoziz from its own folder.
install(TARGETS varoziz_sound_sdl varoziz_calendar_ical LIBRARY DESTINATION "${VAROZIZ_MODULE_DIR}")

# The catalogues compiled by Locale.cmake (mo_files), at the same place below the data folder
# as they have beside the executable.
foreach(mo IN LISTS mo_files)
    file(RELATIVE_PATH relative "${CMAKE_BINARY_DIR}/locale" "${mo}")
    get_filename_component(relative_dir "${relative}" DIRECTORY)
    install(FILES "${mo}" DESTINATION "${VAROZIZ_DATA_DIR}/locale/${relative_dir}")
endforeach()
# The help pages are installed by Help.cmake into ${VAROZIZ_DATA_DIR}/help.

# The application icon: the SVG for desktops that scale it, and bitmaps rendered from it at
# build time for panels and menus that want fixed sizes.
set(VAROZIZ_ICON_SOURCE "${CMAKE_SOURCE_DIR}/resources/icons/varoziz.svg")
install(FILES "${VAROZIZ_ICON_SOURCE}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The renderer is defined with the program's pictures (Pictures.cmake).
set(VAROZIZ_ICON_SIZES 16 32 48 64 128 256)
set(icon_outputs)
foreach(size IN LISTS VAROZIZ_ICON_SIZES)
    set(icon_dir "${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps")
    set(png "${icon_dir}/varoziz.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${icon_dir}"
        COMMAND varoziz_render_icon "${VAROZIZ_ICON_SOURCE}" ${size} "${png}"
        DEPENDS varoziz_render_icon "${VAROZIZ_ICON_SOURCE}"
        COMMENT "Rendering the ${size}x${size} application icon" VERBATIM)
    list(APPEND icon_outputs "${png}")
    install(FILES "${png}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(varoziz_icons ALL DEPENDS ${icon_outputs})

install(FILES "${CMAKE_SOURCE_DIR}/data/${VAROZIZ_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/data/${VAROZIZ_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varoziz)
set(CPACK_PACKAGE_VENDOR "The Varoziz developers")
set(CPACK_PACKAGE_CONTACT "The Varoziz developers <varoziz@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop reminder program")
# Debian wants the long description in lines of under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Varoziz keeps a list of reminders and raises a message window when one falls"
    "due, also while it sits minimised or in the notification area. Reminders come"
    "back once a year, every few months, weeks or days on chosen days, every few"
    "minutes today, or run only once, and can play a sound: WAV, MP3, Ogg or"
    "FLAC, or one of the chimes that come with it."
    "The interface is in English and Spanish.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://varoziz.example.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the packages of the libraries the executable and the sound module link,
# found by dpkg-shlibdeps (package dpkg-dev): Qt, and the SDL mixer the module is built on. The
# program's pictures are rendered to PNG when it is built, so Qt SVG is not among them; the
# package test checks both.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform is a plugin nothing links: without it the program would fall back to
# XWayland, where its windows cannot ask for attention the way the desktop expects.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
include(CPack)

# The help pages are copied next to the executable (help/), where the program looks for them
# first; an installed program finds them in share/varoziz/help.
include(GNUInstallDirs)
file(GLOB help_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/help/*")
set(help_outputs)
foreach(page IN LISTS help_sources)
    get_filename_component(name "${page}" NAME)
    set(out "${CMAKE_BINARY_DIR}/help/${name}")
    add_custom_command(OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}" "${out}"
        DEPENDS "${page}" VERBATIM)
    list(APPEND help_outputs "${out}")
endforeach()
add_custom_target(varoziz_help ALL DEPENDS ${help_outputs})
install(FILES ${help_sources} DESTINATION "${CMAKE_INSTALL_DATADIR}/varoziz/help")

# Message catalogues are compiled next to the executable (locale/<code>/LC_MESSAGES/default.mo),
# where the program looks for them first.
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
file(GLOB po_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/locale/*.po")
set(mo_files)
foreach(po IN LISTS po_files)
    get_filename_component(code "${po}" NAME_WE)
    set(mo "${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES/default.mo")
    add_custom_command(OUTPUT "${mo}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES"
        COMMAND ${MSGFMT_EXECUTABLE} --check -o "${mo}" "${po}"
        DEPENDS "${po}" VERBATIM)
    list(APPEND mo_files "${mo}")
endforeach()
add_custom_target(varoziz_catalogues ALL DEPENDS ${mo_files})

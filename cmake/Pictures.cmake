# The program's pictures are drawn as SVG (resources/icons) and rendered to PNG at build time,
# at the sizes the program shows them and twice that for screens that scale. Drawing SVG at
# start-up would load the SVG icon plugin and parse every file before the window can appear.

# The renderer is a build tool: it gets our warnings but not the sanitizers, whose leak report
# would fail the build.
add_library(varoziz_tool_options INTERFACE)
varoziz_set_warnings(varoziz_tool_options)
add_executable(varoziz_render_icon tools/render-icon.cpp)
target_link_libraries(varoziz_render_icon PRIVATE Qt6::Gui Qt6::Svg varoziz_tool_options)

set(VAROZIZ_PICTURE_DIR "${CMAKE_BINARY_DIR}/pictures")
file(GLOB picture_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/icons/*.svg")
set(picture_files)
set(picture_entries)
foreach(svg IN LISTS picture_sources)
    get_filename_component(name "${svg}" NAME_WE)
    set(how)
    set(compression)
    if(name STREQUAL "varoziz")
        set(sizes 16 24 32 48 64) # window, tray and About box
        # The window's icon is read at every start, before the window can appear: its
        # pictures are kept as raw pixels, which need no decoding, and are compiled in
        # uncompressed.
        set(how raw)
        set(compression " compression-algorithm=\"none\"")
    elseif(name MATCHES "^(arrow-up|arrow-down|square)$")
        set(sizes 16 32) # the list header's sort arrows
    elseif(name MATCHES "^(section|action)-")
        set(sizes 24 48) # the Options dialog's sections and buttons
    else()
        set(sizes 32 64) # toolbar buttons
    endif()
    foreach(size IN LISTS sizes)
        set(extension png)
        if(how STREQUAL "raw")
            set(extension argb)
        endif()
        set(png "${VAROZIZ_PICTURE_DIR}/${name}-${size}.${extension}")
        add_custom_command(OUTPUT "${png}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${VAROZIZ_PICTURE_DIR}"
            COMMAND varoziz_render_icon "${svg}" ${size} "${png}" ${how}
            DEPENDS varoziz_render_icon "${svg}"
            COMMENT "Rendering ${name} at ${size} pixels" VERBATIM)
        list(APPEND picture_files "${png}")
        string(APPEND picture_entries
               "    <file alias=\"icons/${name}-${size}.${extension}\"${compression}>${png}</file>\n")
    endforeach()
endforeach()

set(picture_qrc "${VAROZIZ_PICTURE_DIR}/pictures.qrc")
file(CONFIGURE OUTPUT "${picture_qrc}" CONTENT
     "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n${picture_entries}  </qresource>\n</RCC>\n")
set(picture_cpp "${VAROZIZ_PICTURE_DIR}/qrc_pictures.cpp")
add_custom_command(OUTPUT "${picture_cpp}"
    COMMAND Qt6::rcc --name pictures --output "${picture_cpp}" "${picture_qrc}"
    DEPENDS "${picture_qrc}" ${picture_files} Qt6::rcc
    COMMENT "Compiling the pictures into the program" VERBATIM)
set_source_files_properties("${picture_cpp}" PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
target_sources(varoziz_ui PRIVATE "${picture_cpp}")

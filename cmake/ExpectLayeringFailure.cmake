# Builds the layering probe and passes only when it fails because the window header cannot
# be found from core code.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target layering_probe
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
    message(FATAL_ERROR "core code could include a window header")
endif()
if(NOT "${out}${err}" MATCHES "shell/MainWindow.h: No such file")
    message(FATAL_ERROR "the probe failed for another reason:\n${out}${err}")
endif()
message(STATUS "core code cannot include window headers")

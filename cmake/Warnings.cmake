function(varoziz_set_warnings target)
    target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic -Wold-style-cast
                           -Wnon-virtual-dtor -Wshadow=local)
    if(VAROZIZ_WERROR)
        target_compile_options(${target} INTERFACE -Werror)
    endif()
endfunction()

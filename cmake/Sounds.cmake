# The sounds that come with the program, made by sox from the recipes below when the program is
# built, so no recorded audio is kept in the sources. They are written beside the executable
# (sounds/), where the editor's sound chooser looks first, and installed in
# share/varoziz/sounds. Ogg Vorbis keeps them small; the sound module plays it.
include(GNUInstallDirs)
find_program(VAROZIZ_SOX sox)
if(NOT VAROZIZ_SOX)
    message(FATAL_ERROR "sox (Debian package sox) is needed to make the program's sounds")
endif()

set(VAROZIZ_SOUNDS_DIR "${CMAKE_BINARY_DIR}/sounds")
set(sound_work "${CMAKE_BINARY_DIR}/sound-parts")
set(sox_make "${VAROZIZ_SOX}" -q -n -r 44100 -c 1)
# Every sound is brought to the same peak, well below full scale: a reminder should not startle.
set(sound_level gain -n -9)

# A soft chime: two tones a fifth apart, dying away.
set(chime "${VAROZIZ_SOUNDS_DIR}/soft-chime.ogg")
add_custom_command(OUTPUT "${chime}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VAROZIZ_SOUNDS_DIR}"
    COMMAND ${sox_make} "${chime}" synth 1.6 sine 1046.5 sine 1568 remix -
            fade l 0.005 1.6 1.55 ${sound_level}
    COMMENT "Making the sound soft-chime.ogg" VERBATIM)

# A bell: a low tone with two partials that are not its harmonics, as a struck bell has.
set(bell "${VAROZIZ_SOUNDS_DIR}/bell.ogg")
add_custom_command(OUTPUT "${bell}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VAROZIZ_SOUNDS_DIR}"
    COMMAND ${sox_make} "${bell}" synth 2.4 sine 523.25 sine 1307 sine 1990 remix -
            fade l 0.003 2.4 2.35 ${sound_level}
    COMMENT "Making the sound bell.ogg" VERBATIM)

# A gentle two-tone: a short low note, then a longer one a fourth above, both rounded off.
set(two_tone "${VAROZIZ_SOUNDS_DIR}/two-tone.ogg")
add_custom_command(OUTPUT "${two_tone}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VAROZIZ_SOUNDS_DIR}" "${sound_work}"
    COMMAND ${sox_make} "${sound_work}/two-tone-low.wav" synth 0.4 sine 659.25
            fade h 0.02 0.4 0.25
    COMMAND ${sox_make} "${sound_work}/two-tone-high.wav" synth 0.7 sine 880
            fade h 0.02 0.7 0.55
    COMMAND "${VAROZIZ_SOX}" -q "${sound_work}/two-tone-low.wav"
            "${sound_work}/two-tone-high.wav" "${two_tone}" ${sound_level}
    COMMENT "Making the sound two-tone.ogg" VERBATIM)

set(VAROZIZ_SOUNDS "${chime}" "${bell}" "${two_tone}")
add_custom_target(varoziz_sounds ALL DEPENDS ${VAROZIZ_SOUNDS})
install(FILES ${VAROZIZ_SOUNDS} DESTINATION "${CMAKE_INSTALL_DATADIR}/varoziz/sounds")

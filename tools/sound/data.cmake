# The sound effects and music, synthesised by tools/sound from content/sounds and content/music:
# the main window's effects and fixed music (qvwave), the battle sounds of both sides (qvrf) and
# the camps' anthems (qvbgm).
set(sound_outputs)
foreach(n 00 01 02 03 04 05 06 07 08 09)
  list(APPEND sound_outputs qvwave/dsse${n}.wav)
endforeach()
list(APPEND sound_outputs qvwave/exp0.wav qvwave/exp1.wav qvwave/exp2.wav qvwave/button.wav
     qvwave/chime00.wav qvwave/call00.wav qvwave/alert00.wav qvwave/Lvup.wav qvwave/Lvdown.wav)
foreach(n 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16)
  list(APPEND sound_outputs qvrf/${n}a.wav qvrf/${n}b.wav)
endforeach()
list(APPEND sound_outputs qvrf/18.wav)
list(APPEND sound_outputs qvwave/FANFARE.wav qvwave/STARTa.wav qvwave/STARTb.wav qvwave/minkan.wav
     qvwave/OPENING.wav qvwave/ENDING.wav qvwave/VICTORY.wav qvwave/DEFEAT.wav)
foreach(n 01 02 03 04 05 06 07 08 09)
  list(APPEND sound_outputs qvbgm/anthem${n}.mid)
endforeach()
file(GLOB sound_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sounds/*.csv
     ${PROJECT_SOURCE_DIR}/content/music/*.csv ${PROJECT_SOURCE_DIR}/content/music/*.txt)
wg_generate(sound
  TOOL sound
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${sound_sources}
  OUTPUTS ${sound_outputs})

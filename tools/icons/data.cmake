# The icons of both programs and the game's drag cursor, written beside the build's resources, where
# the resource script finds them.
wg_generate(icons
  TOOL icons
  ARGS ${CMAKE_BINARY_DIR}/resources
  OUTPUTS ../resources/wargame.ico ../resources/mapdrag.cur ../resources/arsenal.ico)

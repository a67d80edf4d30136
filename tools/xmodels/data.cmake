# The viewer's models, their textures and the weapon book, written by tools/xmodels from the
# weapon table. The model files are not listed one by one: the stamp runs the tool again whenever
# the table changes.
wg_generate(xmodels
  TOOL xmodels
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${PROJECT_SOURCE_DIR}/content/weapons.csv ${PROJECT_SOURCE_DIR}/content/weapon_texts.csv
  OUTPUTS weaponbook.dat)

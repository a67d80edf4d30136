# The help pages opened by the ﾍﾙﾌﾟ menu, written by tools/helppages from content/help and, for the
# scenario page, the start screen's catalogue and the map sources it names.
file(GLOB help_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/help/*.txt
     ${PROJECT_SOURCE_DIR}/content/maps/*.map ${PROJECT_SOURCE_DIR}/content/maps/*.scn)
wg_generate(help_pages
  TOOL helppages
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin/qvhelp
  DEPENDS ${help_sources} ${PROJECT_SOURCE_DIR}/content/scenario_maps.csv
  OUTPUTS qvhelp/index.html qvhelp/scenario.html)

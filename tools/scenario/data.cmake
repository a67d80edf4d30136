# The sample maps and scenarios, written by tools/scenario from content/maps into the program's
# map folder. A source may build on another (its [基図]), so every source is a dependency of all.
set(scenario_maps training.n7m fourseas.n7m fourseas.n7s eightcamps.n7m eightcamps.n7s pass.n7m
    port.n7m bay.n7c Tutorial/tut1.n7c Tutorial/tut2.n7c Tutorial/tut3.n7c Tutorial/tut4.n7c
    Tutorial/tut5.n7c)
file(GLOB scenario_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/maps/*.map
     ${PROJECT_SOURCE_DIR}/content/maps/*.scn ${PROJECT_SOURCE_DIR}/content/maps/*.cmp)
# The pictures that [絵] sections take from the picture folder (tools/pictures draws them).
set(scenario_pictures)
foreach(picture river fleet retreat harbour drill factory airlift)
  list(APPEND scenario_pictures ${CMAKE_BINARY_DIR}/bin/qvbmp/brief_${picture}.bmp)
endforeach()
foreach(map ${scenario_maps})
  get_filename_component(stem ${map} NAME_WE)
  get_filename_component(extension ${map} EXT)
  if(extension STREQUAL ".n7m")
    set(source ${PROJECT_SOURCE_DIR}/content/maps/${stem}.map)
  elseif(extension STREQUAL ".n7c")
    set(source ${PROJECT_SOURCE_DIR}/content/maps/${stem}.cmp)
  else()
    set(source ${PROJECT_SOURCE_DIR}/content/maps/${stem}.scn)
  endif()
  wg_generate(scenario_${stem}${extension}
    TOOL scenario
    ARGS ${CMAKE_BINARY_DIR}/bin ${source} ${CMAKE_BINARY_DIR}/bin/qvmap/${map}
    DEPENDS ${scenario_sources} ${CMAKE_BINARY_DIR}/bin/land.dat ${CMAKE_BINARY_DIR}/bin/weapon.dat
            ${scenario_pictures}
    OUTPUTS qvmap/${map})
endforeach()

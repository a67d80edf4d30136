# The pictures of the programs, drawn by tools/pictures from the terrain and unit tables.
set(pictures_outputs)
foreach(size 16 32 48)
  foreach(version "" n _d _dn)
    list(APPEND pictures_outputs qvbmp/land${size}_base${version}.bmp
         qvbmp/land${size}_build${version}.bmp qvbmp/bridge${size}${version}.bmp
         qvbmp/beach${size}${version}.bmp)
  endforeach()
  foreach(file 1 2 3 4)
    list(APPEND pictures_outputs qvbmp/ecmint${size}_${file}.bmp)
  endforeach()
  list(APPEND pictures_outputs qvbmp/land${size}_mark.bmp qvbmp/road_${size}.bmp
       qvbmp/road_${size}n.bmp qvbmp/hokyu${size}.bmp qvbmp/hokyu_build${size}.bmp
       qvbmp/markhex_${size}.bmp qvbmp/effect_${size}.bmp qvbmp/megabomb_${size}.bmp
       qvbmp/Lvicon_${size}.bmp qvbmp/border${size}.bmp qvbmp/minkan${size}.bmp
       qvunit/unit${size}.bmp)
endforeach()
foreach(version "" n _d _dn)
  list(APPEND pictures_outputs qvbmp/hex_mask${version}.bmp)
endforeach()
list(APPEND pictures_outputs
     qvbmp/unit32.bmp qvbmp/unit48.bmp qvunit/unit16_e.bmp qvbmp/minkan16_e.bmp
     qvmunit/unit01_1.bmp qvmunit/unit01_2.bmp
     qvbmp/hexframe.bmp qvbmp/hexmask.bmp qvbmp/bridgemask.bmp qvbmp/tochika.bmp qvbmp/bomb.bmp
     qvbmp/seisan.bmp qvbmp/jirai.bmp qvbmp/maplayer.bmp qvbmp/ecmcc.bmp
     qvbmp/category.bmp qvbmp/hq1.bmp qvbmp/hq2.bmp qvbmp/hqc1.bmp qvbmp/hqc2.bmp
     qvbmp/exnum.bmp qvbmp/panel_btn.bmp qvbmp/info_btn.bmp qvbmp/cmark18_14.bmp
     qvbmp/stparrow.bmp qvbmp/quicktroop.bmp qvbmp/quicktroopland.bmp qvbmp/quickland.bmp
     qvbmp/quicklabel.bmp qvbmp/bg.bmp
     qvbmp/info_weapon.bmp qvbmp/info_heiki.bmp qvbmp/info_heiki2.bmp qvbmp/info_move.bmp
     qvbmp/list_weap.bmp qvbmp/weapon_btn.bmp qvbmp/think.bmp qvbmp/automove.bmp)
# The notices' and reports' pictures (the dialog faces share the button strips above).
list(APPEND pictures_outputs qvbmp/event_s.bmp qvbmp/end_s01.bmp qvbmp/end_s02.bmp
     qvbmp/end_s03.bmp qvbmp/end_s04.bmp qvbmp/end_s05.bmp qvbmp/merge.bmp qvbmp/occu_bg.bmp
     qvbmp/occupation.bmp qvbmp/country.bmp qvbmp/regist_bg2.bmp qvbmp/regist_bg.bmp)
# The faces of the troop command window and the attack confirmation.
list(APPEND pictures_outputs qvbmp/com_bg.bmp qvbmp/panel_fig1.bmp)
# The simplified battle window's face.
list(APPEND pictures_outputs qvbmp/panel_fig2.bmp)
# The battle scene's backgrounds.
foreach(number RANGE 62)
  if(number LESS 10)
    set(number 0${number})
  endif()
  list(APPEND pictures_outputs qvrf/bg${number}.bmp)
endforeach()
# The battle scene's effects, its empty side and its window outlines.
list(APPEND pictures_outputs qvrf/frame2.bmp qvrf/bg_mask1.dat qvrf/bg_mask2.dat)
foreach(number RANGE 1 40)
  if(NOT number EQUAL 34)
    if(number LESS 10)
      set(number 0${number})
    endif()
    list(APPEND pictures_outputs qvrf/wp${number}.bmp)
  endif()
endforeach()
foreach(part 02a 02b 02c 02d 02e 02f 02g 03a 03b 03c 03d 03e 04a 04b 04c 04d 04e 04f 04g 04h 04i 04j)
  list(APPEND pictures_outputs qvrf/ef${part}.bmp)
endforeach()
# The unit pictures of the battle scene and the weapon panels: each row of
# content/unit_pictures.csv gives "%04d<letter>_L.bmp" and "_R.bmp"; "0000.bmp" is the plate for
# a weapon without one.
file(STRINGS ${PROJECT_SOURCE_DIR}/content/unit_pictures.csv pictures_unit_rows ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/content/unit_pictures.csv)
list(REMOVE_AT pictures_unit_rows 0)
foreach(row IN LISTS pictures_unit_rows)
  string(REPLACE "," ";" row "${row}")
  list(GET row 0 number)
  list(GET row 1 letter)
  string(LENGTH "${number}" digits)
  while(digits LESS 4)
    string(PREPEND number "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  list(APPEND pictures_outputs qvunit/${number}${letter}_L.bmp qvunit/${number}${letter}_R.bmp)
endforeach()
list(APPEND pictures_outputs qvunit/0000.bmp)
# The information windows' backgrounds.
list(APPEND pictures_outputs qvbmp/panel_bg.bmp qvbmp/panel_bg_e.bmp qvbmp/panel_under.bmp
     qvbmp/info_butai.bmp qvbmp/info_carry.bmp)
# The settings dialogs and the terrain windows.
list(APPEND pictures_outputs qvbmp/env.bmp qvbmp/list_land.bmp qvbmp/list_move.bmp qvbmp/list_avoid.bmp
     qvbmp/list_carry.bmp)
# The faces of the preset lists.
list(APPEND pictures_outputs qvbmp/slot_think.bmp qvbmp/slot_rule.bmp qvbmp/slot_type.bmp
     qvbmp/edit_bg.bmp)

# The faces of the camp information, change-player, battle results and tool windows.
list(APPEND pictures_outputs qvbmp/jinei.bmp qvbmp/jineis.bmp qvbmp/changeplayer.bmp
     qvbmp/senka.bmp qvbmp/tool_bg.bmp)

# The start screen: its board, marks and buttons, map and headquarters pictures, clear stamps.
list(APPEND pictures_outputs qvbmp/mapselect_bg.bmp qvbmp/mapselect_btn.bmp qvbmp/complete.bmp)
foreach(number 01 02 03 04 05)
  list(APPEND pictures_outputs qvbmp/map_${number}.bmp)
endforeach()
foreach(number 01 02 03 04 05)
  list(APPEND pictures_outputs qvbmp/hq_${number}.bmp)
endforeach()
# The campaign screens' pages.
list(APPEND pictures_outputs qvbmp/news3.bmp qvbmp/mission03.bmp qvbmp/mission04.bmp
     qvbmp/mission05.bmp qvbmp/change_bg.bmp)
# The sample campaign's page pictures, which tools/scenario puts into its maps.
set(pictures_briefing qvbmp/brief_river.bmp qvbmp/brief_fleet.bmp qvbmp/brief_retreat.bmp
    qvbmp/brief_harbour.bmp qvbmp/brief_drill.bmp qvbmp/brief_factory.bmp qvbmp/brief_airlift.bmp)
list(APPEND pictures_outputs ${pictures_briefing})
file(GLOB pictures_sample_maps CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/maps/*.map)

wg_generate(pictures
  TOOL pictures
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${PROJECT_SOURCE_DIR}/content/terrain.csv ${PROJECT_SOURCE_DIR}/content/terrain_art.csv
          ${PROJECT_SOURCE_DIR}/content/unit_icons.csv ${PROJECT_SOURCE_DIR}/content/button_labels.csv
          ${PROJECT_SOURCE_DIR}/content/scenario_maps.csv ${pictures_sample_maps}
          ${PROJECT_SOURCE_DIR}/content/unit_pictures.csv
  OUTPUTS ${pictures_outputs})

# The pictures of the programs, drawn by tools/pictures from the terrain table.
wg_generate(pictures
  TOOL pictures
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${PROJECT_SOURCE_DIR}/content/terrain.csv
  OUTPUTS qvbmp/land32_base.bmp qvbmp/land16_base.bmp qvbmp/land16_build.bmp qvbmp/bridge16.bmp
          qvbmp/category.bmp qvbmp/hq1.bmp qvbmp/hq2.bmp qvbmp/hqc1.bmp qvbmp/hqc2.bmp
          qvbmp/unit32.bmp qvunit/unit32.bmp qvbmp/minkan32.bmp qvbmp/exnum.bmp
          qvbmp/panel_btn.bmp qvbmp/info_btn.bmp qvbmp/cmark18_14.bmp qvbmp/stparrow.bmp
          qvbmp/info_weapon.bmp qvbmp/info_heiki.bmp qvbmp/info_heiki2.bmp qvbmp/info_move.bmp
          qvbmp/list_weap.bmp qvbmp/weapon_btn.bmp)

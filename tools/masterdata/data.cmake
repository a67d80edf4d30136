# The master data files, written by tools/masterdata from content/ into the program folder.
set(masterdata_rules
  class0.rul class1.rul class2.rul simple.rul)
set(masterdata_ratios prodef00.dat prodef01.dat prodef02.dat prodef03.dat)
set(masterdata_outputs
  land.dat warm.dat weapon.dat sweapon.dat producttype.dat sproducttype.dat anthem.lst cstmcl.dat
  scenario.dat scenariomap.dat qvrf/unitdata.dat cweaponlst.dat
  qvChangeFieldMode/001.txt qvChangeFieldMode/002.txt qvChangeFieldMode/003.txt
  qvChangeFieldMode/004.txt qvChangeFieldMode/005.txt qvChangeFieldMode/006.txt
  qvChangeFieldMode/007.txt qvChangeFieldMode/008.txt qvVmap/pass.txt qvVmap/port.txt)
foreach(file ${masterdata_rules})
  list(APPEND masterdata_outputs qvrule/${file})
endforeach()
foreach(file ${masterdata_ratios})
  list(APPEND masterdata_outputs qvproduct/${file})
endforeach()
# The weapon descriptions (qvunit/%04d.txt, one per row of weapon_texts.csv) are not listed: the
# stamp runs the tool again whenever a table changes.
file(GLOB masterdata_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.csv)
wg_generate(masterdata
  TOOL masterdata
  ARGS ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${masterdata_tables}
  OUTPUTS ${masterdata_outputs})

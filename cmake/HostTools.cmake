# The authoring tools of tools/ are built for the build machine in a sub-build of their own, and
# run at build time to write the programs' data into the program folder (bin/).
include(ExternalProject)

set(WG_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(WG_HOST_BIN ${WG_HOST_DIR}/bin)

# Each tools/<tool>/ folder builds the executable <tool>; naming them lets the generating steps
# depend on the executables themselves, so that a changed tool runs again.
set(WG_HOST_TOOLS)
file(GLOB tool_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*)
foreach(folder ${tool_folders})
  if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt)
    get_filename_component(tool ${folder} NAME)
    list(APPEND WG_HOST_TOOLS ${WG_HOST_BIN}/${tool})
  endif()
endforeach()

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${WG_HOST_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DWARGAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${WG_HOST_TOOLS}
  # The sub-build decides itself what changed (tool sources and the record headers they include).
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# Everything the programs read that the tools write; the programs and the tests depend on it.
add_custom_target(game_data ALL)

# Runs host tool TOOL with ARGS whenever it or one of DEPENDS changes. OUTPUTS lists the files it
# writes (relative to bin/); the last run is remembered in a stamp.
function(wg_generate name)
  cmake_parse_arguments(ARG "" "TOOL" "ARGS;DEPENDS;OUTPUTS" ${ARGN})
  set(stamp ${CMAKE_BINARY_DIR}/stamps/${name}.stamp)
  set(outputs)
  foreach(output ${ARG_OUTPUTS})
    list(APPEND outputs ${CMAKE_BINARY_DIR}/bin/${output})
  endforeach()
  add_custom_command(
    OUTPUT ${stamp} ${outputs}
    COMMAND ${WG_HOST_BIN}/${ARG_TOOL} ${ARG_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS host_tools ${WG_HOST_BIN}/${ARG_TOOL} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    COMMENT "Generating ${name}"
    VERBATIM)
  add_custom_target(generate_${name} DEPENDS ${stamp})
  add_dependencies(game_data generate_${name})
endfunction()

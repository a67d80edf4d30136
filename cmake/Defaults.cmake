# Compile settings every target of the programs shares.

# Narrow texts are code page 932 everywhere: the sources are UTF-8, the literals come out in CP932.
add_compile_options(
  -finput-charset=UTF-8 -fexec-charset=CP932
  -Wall -Wextra -Wno-missing-field-initializers
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-cast-function-type>
)
add_compile_definitions(
  WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600
  NOMINMAX WIN32_LEAN_AND_MEAN STRICT
)
# No MinGW DLLs beside the programs: the C++ runtime and winpthread are linked in.
add_link_options(-static -static-libgcc -static-libstdc++)

set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

# A subsystem folder: one static library whose headers are reached as "folder/header.h".
# A folder without sources yet is an empty library, so that every folder is a target from the start.
function(wg_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

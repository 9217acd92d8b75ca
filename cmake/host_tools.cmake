# The build-time tools of a cross build (WebAssembly): built for this machine by a native
# configure of the same source tree with ORVELLA_TOOLS_ONLY, in <build>/host-tools, and
# run from there. The sounds and the glyph outline table then come out as natively.
include(ExternalProject)
set(ORVELLA_HOST_C_COMPILER cc CACHE STRING "The C compiler for this machine's build-time tools")
set(ORVELLA_HOST_CXX_COMPILER c++ CACHE STRING "The C++ compiler for this machine's build-time tools")
set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(ORVELLA_HOST_SOUND_GENERATOR ${host_dir}/tools/sound_generator/orvella_sound_generator)
set(ORVELLA_HOST_GLYPH_OUTLINE_BAKER
    ${host_dir}/tools/glyph_outline_baker/orvella_glyph_outline_baker)
ExternalProject_Add(orvella_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${host_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DORVELLA_TOOLS_ONLY=ON -DORVELLA_BUILD_TESTS=OFF
             -DORVELLA_BUILD_BENCH=OFF -DORVELLA_BUILD_SERVER=OFF
             -DCMAKE_C_COMPILER=${ORVELLA_HOST_C_COMPILER}
             -DCMAKE_CXX_COMPILER=${ORVELLA_HOST_CXX_COMPILER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target orvella_sound_generator
                orvella_glyph_outline_baker
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${ORVELLA_HOST_SOUND_GENERATOR} ${ORVELLA_HOST_GLYPH_OUTLINE_BAKER})

# The renderer's fonts come from Debian packages (fonts-comfortaa, fonts-fork-awesome) and
# are copied into the build tree at build time, so the repository carries no font files.
# The renderer also looks in the assets' Fonts folder and in the packages' own folders.
set(ORVELLA_GENERATED_FONTS_DIR ${CMAKE_BINARY_DIR}/generated/Fonts
    CACHE INTERNAL "Folder of the fonts copied from their packages")
set(orvella_font_sources
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf)
set(orvella_font_outputs)
foreach(font IN LISTS orvella_font_sources)
  get_filename_component(font_name ${font} NAME)
  if(EXISTS ${font})
    add_custom_command(
      OUTPUT ${ORVELLA_GENERATED_FONTS_DIR}/${font_name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVELLA_GENERATED_FONTS_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${ORVELLA_GENERATED_FONTS_DIR}/${font_name}
      DEPENDS ${font}
      COMMENT "Copying font ${font_name}")
    list(APPEND orvella_font_outputs ${ORVELLA_GENERATED_FONTS_DIR}/${font_name})
  else()
    message(WARNING "font ${font} is missing (scripts/setup.sh installs it); texts will not draw")
  endif()
endforeach()
add_custom_target(orvella_fonts DEPENDS ${orvella_font_outputs})
add_dependencies(orvella_gl orvella_fonts)
target_compile_definitions(orvella_gl PRIVATE
  ORVELLA_GENERATED_FONTS="${ORVELLA_GENERATED_FONTS_DIR}")

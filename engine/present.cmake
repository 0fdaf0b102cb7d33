# Presentation: rendering, window, UI, input, renderers, particles.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)  # Debian 12: fails when given a version
foreach(f viewport render_device painter sprite material rect_transform canvas graphic image shape_image
          text_system label renderer screen_space draw_list render_system input button event_system
          panel_root text_input layout_group presentation strip sprite_renderer line_renderer trail_renderer
          particle_system soft_raster frame_record pixel_boxes scroll_list platform_events)
  list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${f}.cpp)
endforeach()
list(APPEND ENGINE_LIBS SDL2::SDL2 SDL2_image::SDL2_image)
# The rasteriser's per-pixel loops are worth vectorising (GCC's -O2 keeps to the very cheap ones).
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/soft_raster.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-fvect-cost-model=dynamic>")

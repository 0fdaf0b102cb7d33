# Presentation: rendering, window, UI, input, renderers, particles.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)  # Debian 12: fails when given a version
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/viewport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render_device.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/painter.cpp
)
list(APPEND ENGINE_LIBS SDL2::SDL2 SDL2_image::SDL2_image)

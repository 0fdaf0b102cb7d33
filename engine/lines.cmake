# Line renderer: a textured strip between world points (the animated lines use it).
list(APPEND ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/line_renderer.cpp)

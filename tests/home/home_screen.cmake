velumbra_test(home_screen_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/home_scene_test.cpp
  LIBS home)

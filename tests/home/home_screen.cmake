velumbra_test(home_screen_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/home_rules_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/home_scene_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/star_bar_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/reward_box_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel_test.cpp
  LIBS home)

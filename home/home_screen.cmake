list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/home_rules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/home_art.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/home_widgets.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel_counters.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel_level_passed.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel_rooms.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_panel_popups.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/footer_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/decor_progress_bar.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/home_boxes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/home_scene.cpp
)

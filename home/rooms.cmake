list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/room_list.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_tables.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_layouts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_art.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_pictures.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_ops.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/upgrade.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/upgrade_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/style_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog_item.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/indicator_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rooms_ui.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/room_complete_box.cpp
)

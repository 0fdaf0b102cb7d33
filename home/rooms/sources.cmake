# Rooms: the room list and its tables, room items and their upgrade panel,
# looks, the catalogue and the item markers.
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/room_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_layouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upgrade_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator_controller.cpp
)

# The board in the level scene: shelves, baskets, moves, combo, locks, effects.
list(APPEND BOARD_SCENE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/sound_seam.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shelf.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shelf_lock.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/chain_piece.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/clear_effects.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/combo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/basket.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/player_triple.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/spawn_shelfs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/level_templates.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/level_scene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/level_session.cpp
)

# The scene-free rules of the board: item ids, shelf lists, baskets, the
# out-of-moves decision, the idle hint, combo arithmetic and the dominant colour of a picture.
list(APPEND BOARD_LOGIC_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shelf_items.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/basket_queue.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/out_of_moves.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/combo_rules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/average_color.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/idle_hint.cpp
)

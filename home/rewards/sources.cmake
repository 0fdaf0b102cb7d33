# Rewards: the star bar, the reward boxes and their prizes, the right column.
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/home_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decor_progress_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prize_giver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reward_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reward_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/right_main_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room_complete_box.cpp
)

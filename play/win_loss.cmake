# Win sequence, finish panel, pause, loss and no-heart panels, level-start panel and timed extras.
list(APPEND PLAY_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/level_panels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/timed_extras.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/game_over.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/no_heart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pause.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/extra_options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/loss_panels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/no_extra_shuffle.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win_panels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/finish_panel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/win_sequence.cpp
)

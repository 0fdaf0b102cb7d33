# Pieces every home screen is built from: counter pills, generated art,
# popups, the heart counter and the button sound.
list(APPEND HOME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/home_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/home_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heart_counter.cpp
)

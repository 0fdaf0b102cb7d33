# Small UI pieces shared by every screen: flying collectibles, click binding, animated lines.
target_sources(state PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/coin_label.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collectible_ui.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/line_controller.cpp
)

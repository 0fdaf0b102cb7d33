list(APPEND PLAY_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/booster_kit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/buy_extra_option.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/footer_ui_triple.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/footer_layout.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/magnet_option.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/magic_wood_option.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shuffle_option.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/freeze_option.cpp
)

list(APPEND PLAY_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/booster_kit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/buy_extra_option.cpp
)

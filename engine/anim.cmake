list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/ease.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/animation_curve.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tween.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sequence.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tween_runner.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/object_tweens.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/animation_clip.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/clip_player.cpp
)

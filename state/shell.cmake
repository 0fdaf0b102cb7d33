# The app shell: sound service, scene flow and cover, booster-button and
# loss-panel operations, visual components.
target_sources(state PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_names.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/event_center.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/transition_screen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scene_controller.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/warm_up_manager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/game_mode_buttons.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui_kit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/trail_helper.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/curved_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/fake_shadow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screenshot_to_image.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell_objects.cpp
)

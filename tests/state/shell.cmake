velumbra_test(shell_state_test
  SOURCES audio_controller_test.cpp scene_controller_test.cpp game_mode_buttons_test.cpp visual_components_test.cpp
  LIBS state)

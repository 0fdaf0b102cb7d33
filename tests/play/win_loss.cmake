velumbra_test(win_loss_test
  SOURCES win_sequence_test.cpp loss_panels_test.cpp timed_extras_test.cpp
          ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp
  LIBS state board play home)

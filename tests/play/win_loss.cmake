velumbra_test(win_loss_test
  SOURCES win_sequence_test.cpp loss_panels_test.cpp timed_extras_test.cpp one_tap_test.cpp
          panel_close_test.cpp
          ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp
  LIBS state board play home)

# The bot plays level 2 on a new player state in a folder and leaves the save there: level 3 and the win's gold.
add_test(NAME board_tool_play_data_leaves_the_won_level_in_the_save
  COMMAND sh -c "
    rm -rf \"$1\" && \"$0\" --play 2 --seed 1 --data \"$1\" >/dev/null || exit 1
    grep -q '\"Level\": 3,' \"$1/SaveData.json\" || { echo 'no level 3 in the save'; exit 1; }
    grep -q '\"Gem\": 1,' \"$1/SaveData.json\" || { echo 'no gem in the save'; exit 1; }
    ! grep -q '\"Gold\": 0,' \"$1/SaveData.json\" || { echo 'no gold in the save'; exit 1; }"
  $<TARGET_FILE:board-tool> ${CMAKE_CURRENT_BINARY_DIR}/bot_data)
set_tests_properties(board_tool_play_data_leaves_the_won_level_in_the_save PROPERTIES TIMEOUT 120)

# The bot that plays levels through the player's touch path: board-tool --play L --seed S.
# With --data DIR it plays the game's whole level scene (header, booster bar,
# win sequence, loss panels) on the player state kept in DIR.
target_sources(board-tool PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/board_bot.cpp
  ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp)
target_link_libraries(board-tool PRIVATE play state home)

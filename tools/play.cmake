# The bot that plays levels through the player's touch path: board-tool --play L --seed S.
target_sources(board-tool PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/board_bot.cpp)
target_link_libraries(board-tool PRIVATE play)

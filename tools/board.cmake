add_executable(board-tool ${CMAKE_CURRENT_SOURCE_DIR}/board_tool.cpp)
target_link_libraries(board-tool PRIVATE board nlohmann_json::nlohmann_json velumbra_warnings)

velumbra_bench(bench_scenes ${CMAKE_CURRENT_SOURCE_DIR}/bench_scenes.cpp
  ${PROJECT_SOURCE_DIR}/tools/game_moments.cpp ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp)
target_link_libraries(bench_scenes PRIVATE state board play home)

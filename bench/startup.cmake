velumbra_bench(bench_startup ${CMAKE_CURRENT_SOURCE_DIR}/bench_startup.cpp
  ${PROJECT_SOURCE_DIR}/app/game_scenes.cpp)
target_link_libraries(bench_startup PRIVATE state board play home)

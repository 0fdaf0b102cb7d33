velumbra_bench(bench_playable ${CMAKE_CURRENT_SOURCE_DIR}/bench_playable.cpp)
target_link_libraries(bench_playable PRIVATE board)

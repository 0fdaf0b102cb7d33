velumbra_bench(bench_board ${CMAKE_CURRENT_SOURCE_DIR}/bench_board.cpp)
target_link_libraries(bench_board PRIVATE board)

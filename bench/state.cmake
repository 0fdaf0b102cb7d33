velumbra_bench(bench_state bench_state.cpp)
target_link_libraries(bench_state PRIVATE state)

# velumbra_test(boosters_test SOURCES ... LIBS play)

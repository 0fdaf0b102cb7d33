# velumbra_test(rooms_test SOURCES ... LIBS home)

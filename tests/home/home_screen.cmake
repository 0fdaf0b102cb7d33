# velumbra_test(home_screen_test SOURCES ... LIBS home)

velumbra_test(boosters_test
  SOURCES buy_extra_option_test.cpp
  LIBS play)

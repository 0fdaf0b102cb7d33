velumbra_test(engine_services_test
  SOURCES random_test.cpp prefs_test.cpp wall_clock_test.cpp
  LIBS engine)

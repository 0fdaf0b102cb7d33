velumbra_test(engine_core_test
  SOURCES lifecycle_test.cpp
  LIBS engine)

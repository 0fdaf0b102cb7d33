velumbra_test(engine_core_test
  SOURCES lifecycle_test.cpp routine_test.cpp calls_test.cpp
  LIBS engine)

velumbra_test(engine_core_test
  SOURCES lifecycle_test.cpp routine_test.cpp calls_test.cpp scene_test.cpp instantiate_test.cpp transform_test.cpp world_test.cpp
          frame_pacer_test.cpp component_type_test.cpp
  LIBS engine)

velumbra_test(engine_services_test
  SOURCES random_test.cpp prefs_test.cpp wall_clock_test.cpp date_time_text_test.cpp
          device_services_test.cpp file_swap_test.cpp latest_writer_test.cpp message_box_test.cpp
  LIBS engine)

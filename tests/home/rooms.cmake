velumbra_test(rooms_test
  SOURCES room_tables_test.cpp upgrade_test.cpp upgrade_panel_test.cpp style_controller_test.cpp catalog_test.cpp rooms_hook_test.cpp
  LIBS home)

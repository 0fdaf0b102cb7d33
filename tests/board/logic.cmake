velumbra_test(board_logic_test
  SOURCES shelf_items_test.cpp basket_queue_test.cpp out_of_moves_test.cpp
          combo_rules_test.cpp average_color_test.cpp idle_hint_test.cpp
  LIBS board)

velumbra_test(board_logic_test
  SOURCES item_id_test.cpp shelf_items_test.cpp
  LIBS board)

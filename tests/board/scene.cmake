velumbra_test(board_scene_test
  SOURCES shelf_test.cpp player_triple_test.cpp combo_test.cpp locks_test.cpp basket_test.cpp
          collectible_ui_test.cpp shared_ui_test.cpp spawn_shelfs_test.cpp
          scene_instance_test.cpp
  LIBS board)

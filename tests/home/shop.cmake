velumbra_test(shop_test
  SOURCES shop_grant_test.cpp offer_chain_test.cpp left_column_test.cpp settings_test.cpp shop_in_home_test.cpp
  LIBS home)

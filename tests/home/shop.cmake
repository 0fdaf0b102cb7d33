# velumbra_test(shop_test SOURCES ... LIBS home)

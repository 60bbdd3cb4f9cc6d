# quarvos_e2e_test(NAME SOURCES...): a GoogleTest program of end-to-end cases that run the built
# `quarvos` headless through e2e_support (tests/e2e/E2e.h). Any test folder may call it.
include_guard(GLOBAL)

function(quarvos_e2e_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE e2e_support GTest::gtest_main)
  # The cases run the program, which loads the generated pictures, so both come first.
  add_dependencies(${name} quarvos assets)
  gtest_discover_tests(${name} PROPERTIES LABELS e2e TIMEOUT 300)
endfunction()

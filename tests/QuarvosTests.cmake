# quarvos_game_test(NAME [NODES] SOURCES...): a GoogleTest program of the game's cases. With NODES
# the cases run nodes on the null backend and may load the generated pictures from
# QUARVOS_ASSET_DIR, so those are generated first. Any test folder may call it.
include_guard(GLOBAL)

function(quarvos_game_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NODES" "" "")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE quarvos_game GTest::gtest_main)
  if(arg_NODES)
    target_link_libraries(${name} PRIVATE qe_null)
    target_compile_definitions(${name} PRIVATE QUARVOS_ASSET_DIR="${QUARVOS_ASSET_DIR}")
    add_dependencies(${name} assets)
  endif()
  gtest_discover_tests(${name})
endfunction()

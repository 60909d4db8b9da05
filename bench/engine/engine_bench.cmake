# The engine's RealCal and loop speed against Lua 5.4 called through its C API.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(NUMORA_LUA IMPORTED_TARGET lua5.4)
endif()
if(NUMORA_LUA_FOUND)
  numora_add_benchmark(engine_vs_lua_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_vs_lua_bench.cpp
                       LIBS PkgConfig::NUMORA_LUA ${CMAKE_DL_LIBS})
  target_compile_definitions(engine_vs_lua_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}"
                                                     NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
  add_dependencies(engine_vs_lua_bench tavrix_kernel tavrix_module)
else()
  message(STATUS "lua5.4 not found: engine_vs_lua_bench is not built")
endif()

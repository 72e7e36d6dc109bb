# ruzoda_add_test(<name> [GUI] SOURCES <files...> LIBRARIES <targets...>)
# One test executable per source folder, run headless with a fixed locale.
function(ruzoda_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  target_compile_definitions(${name} PRIVATE RUZODA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_GUI)
    target_compile_definitions(${name} PRIVATE RUZODA_GUI_TESTS)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1;LANG=pt_BR.UTF-8;LC_ALL=;LANGUAGE="
    TIMEOUT 300)
endfunction()

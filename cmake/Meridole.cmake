# Shared build helpers.

# Adds every immediate subdirectory of the current source directory that has a CMakeLists.txt.
function(meridole_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# meridole_add_test(<name> SOURCES <files...> LIBS <targets...> [ENV <VAR=value...>] [LABELS <labels...>]
#                   [XVFB] [TIMEOUT <seconds>] [EACH <GoogleTest names...>])
# One GoogleTest program per call, registered with CTest as one test. Test programs live in
# <build>/tests so the program tree stays clean; every test runs with the offscreen Qt platform.
# XVFB runs the program under an X display of its own, for Java windows (AWT needs a display).
# EACH registers one CTest test <name>.<test> per GoogleTest test named (Suite.Test), each run in
# a process of its own: a whole workbench runs once per process.
function(meridole_add_test name)
  cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS;EACH" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} meridole_testing GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MERIDOLE_TREE}/tests)
  set(command $<TARGET_FILE:${name}>)
  if(T_XVFB)
    set(command ${PROJECT_SOURCE_DIR}/scripts/with-xvfb ${command})
  endif()
  set(tests)
  if(T_EACH)
    foreach(each ${T_EACH})
      string(REGEX REPLACE "^.*\\." "" short ${each})
      add_test(NAME ${name}.${short} COMMAND ${command} --gtest_filter=${each})
      # A name that matches no test fails instead of passing with nothing run.
      set_tests_properties(${name}.${short} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests")
      list(APPEND tests ${name}.${short})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${command})
    set(tests ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${tests} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MERIDOLE_PROGRAM_DIR=${MERIDOLE_TREE};MERIDOLE_SOURCE_DIR=${CMAKE_SOURCE_DIR};${T_ENV}")
  if(T_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

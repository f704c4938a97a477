# cmake -DLAYERS=cmake/layers.txt -DFIXTURES=tests/fixtures/layering -P check_layering_selftest.cmake
# The check itself: a sound tree passes, a wrong include and an unlisted folder fail and
# are named.
cmake_minimum_required(VERSION 3.20)
get_filename_component(FIXTURES "${FIXTURES}" ABSOLUTE)
get_filename_component(LAYERS "${LAYERS}" ABSOLUTE)

function(run_check tree result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURES}/${tree} -DLAYERS=${LAYERS}
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_layering.cmake
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(sound code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a sound tree was refused:\n${out}")
endif()

run_check(upward code out)
if(code EQUAL 0)
  message(FATAL_ERROR "a text header that includes core passed the check:\n${out}")
endif()
if(NOT out MATCHES "text/upward.h: includes \"core/program_context.h\" of core")
  message(FATAL_ERROR "the wrong include was not named:\n${out}")
endif()
if(out MATCHES "sideways")
  message(FATAL_ERROR "an allowed include was named:\n${out}")
endif()

run_check(unlisted code out)
if(code EQUAL 0 OR NOT out MATCHES "gadget/widget.h: its folder has no row")
  message(FATAL_ERROR "a folder without a row passed the check:\n${out}")
endif()
message(STATUS "the layering check refuses what it should")

# Runs make_factory_presets (TOOL) into OUTPUT and fails unless what it wrote
# is the bank the data folder ships (BANK), byte for byte.
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${TOOL}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_factory_presets failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}" "${BANK}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${BANK} is not what make_factory_presets writes; regenerate it:\n"
                      "  make_factory_presets ${BANK}")
endif()

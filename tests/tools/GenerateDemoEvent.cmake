# Writes the short demo event the tests read into FOLDER, once per test run.
# The marker file tells the tests the event is whole.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${GENERATOR} ${FOLDER} --short --seed 7 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "demo-event failed: ${result}")
endif()
file(TOUCH ${FOLDER}/.complete)

# The program as the desktop sees it: its installed files. Reports "skipped" when the tools it
# needs are missing.
add_test(NAME install_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${CMAKE_COMMAND}
                 ${CMAKE_BINARY_DIR} ${VELORIM_APP_ID})
set_tests_properties(install_check PROPERTIES SKIP_RETURN_CODE 77)

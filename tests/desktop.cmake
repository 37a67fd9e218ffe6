# The program as the desktop sees it: its installed files, and its controls over AT-SPI. Both
# report "skipped" when the tools they need are missing.
add_test(NAME install_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${CMAKE_COMMAND}
                 ${CMAKE_BINARY_DIR} ${VELORIM_APP_ID} ${PROJECT_VERSION})
set_tests_properties(install_check PROPERTIES SKIP_RETURN_CODE 77)

add_test(NAME atspi_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi_check.sh $<TARGET_FILE:velorim>)
set_tests_properties(atspi_check PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

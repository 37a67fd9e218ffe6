# The program as the desktop sees it: its installed files, and its controls over AT-SPI. Both
# report "skipped" when the tools they need are missing.
include(GNUInstallDirs)
velorim_add_command_test(install_check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${VELORIM_APP_ID} ${PROJECT_VERSION}
            ${CMAKE_INSTALL_LIBDIR}/velorim/$<TARGET_FILE_NAME:velorim_record_module>)
set_tests_properties(install_check PROPERTIES SKIP_RETURN_CODE 77)

velorim_add_command_test(atspi_check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/atspi_check.sh $<TARGET_FILE:velorim>)
set_tests_properties(atspi_check PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# The home each test gets is its own: the trainer started as a test starts it writes its record
# there, and nothing into the home and XDG folders it was started with.
velorim_add_command_test(own_home_check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/own_home_check.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/fresh_home.sh $<TARGET_FILE:velorim>)

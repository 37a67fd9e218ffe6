# Tests of the pupil's record, and a scripted pupil that writes events into a record, for the
# tests that run it as another program: two trainers at once, and kills at random moments.
add_executable(velorim_record_pupil recordpupil.cpp sampleevents.h)
target_link_libraries(velorim_record_pupil PRIVATE velorim_record)
foreach(test tst_record tst_recordkill)
    velorim_add_test(${test} SOURCES ${test}.cpp sampleevents.h LIBRARIES velorim_record)
    target_compile_definitions(${test} PRIVATE
        VELORIM_RECORD_PUPIL="$<TARGET_FILE:velorim_record_pupil>")
    add_dependencies(${test} velorim_record_pupil)
endforeach()
# A record as the first version of its layout wrote it.
target_compile_definitions(tst_record PRIVATE VELORIM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
# The record loaded from its module, as the trainer loads it, and the trainer's work without it.
velorim_add_test(tst_recordaccess SOURCES tst_recordaccess.cpp sampleevents.h
                 LIBRARIES velorim_record_access)
# The same module as an older installation left it, telling the version before the program's.
math(EXPR older_version "${VELORIM_RECORD_MODULE_VERSION} - 1")
add_library(velorim_record_module_older MODULE ${PROJECT_SOURCE_DIR}/record/recordmodule.cpp)
target_link_libraries(velorim_record_module_older PRIVATE velorim_record)
target_compile_definitions(velorim_record_module_older PRIVATE
    VELORIM_RECORD_MODULE_VERSION=${older_version})
set_target_properties(velorim_record_module_older PROPERTIES
    PREFIX ""
    OUTPUT_NAME velorim-record-${older_version}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/older)
target_compile_definitions(tst_recordaccess PRIVATE
    VELORIM_RECORD_MODULE_FILE="$<TARGET_FILE:velorim_record_module>"
    VELORIM_OLDER_RECORD_MODULE_FILE="$<TARGET_FILE:velorim_record_module_older>")
add_dependencies(tst_recordaccess velorim_record_module velorim_record_module_older)
# The trainer asked to end by SIGTERM, as at logout: it ends as at a close, its record closed.
if(NOT WIN32)
    velorim_add_test(tst_terminate SOURCES tst_terminate.cpp sampleevents.h
                     LIBRARIES velorim_record velorim_desktop)
    target_compile_definitions(tst_terminate PRIVATE VELORIM_TRAINER="$<TARGET_FILE:velorim>")
    add_dependencies(tst_terminate velorim velorim_record_module)
endif()

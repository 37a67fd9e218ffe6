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

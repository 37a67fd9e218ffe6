# Tests of the line checks.
velorim_add_test(tst_checks SOURCES tst_checks.cpp fakewindow.h scriptedrandom.h)
velorim_add_test(tst_answer SOURCES tst_answer.cpp fakewindow.h LIBRARIES quadmath)

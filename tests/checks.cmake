# Tests of the line checks.
velorim_add_test(tst_checks SOURCES tst_checks.cpp fakewindow.h scriptedrandom.h)
velorim_add_test(tst_answer SOURCES tst_answer.cpp fakewindow.h LIBRARIES quadmath)
velorim_add_test(tst_diagnosis SOURCES tst_diagnosis.cpp drawable.h fakewindow.h rightentries.h
                 scriptedrandom.h)
# What the pupil is shown of their work and what the teacher reads of it agree.
velorim_add_test(tst_figuresagree SOURCES tst_figuresagree.cpp LIBRARIES velorim_fiche_lib)
# The practice session between the checks and the window.
velorim_add_test(tst_session SOURCES tst_session.cpp fakewindow.h rightentries.h scriptedrandom.h)
# The hints that name the fault of a refused working line.
velorim_add_test(tst_linehints SOURCES tst_linehints.cpp fakewindow.h linefaults.h rightentries.h)
# Worked examples that fade as the pupil learns the steps after them, and "Pourquoi ?".
velorim_add_test(tst_fading SOURCES tst_fading.cpp fakewindow.h rightentries.h
                 LIBRARIES velorim_record)

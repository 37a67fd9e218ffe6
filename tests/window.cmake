# Tests of the main window.
velorim_add_test(tst_window SOURCES tst_window.cpp scriptedrandom.h LIBRARIES velorim_app Qt6::Widgets)
target_compile_definitions(tst_window PRIVATE
    VELORIM_RESOURCES="${CMAKE_SOURCE_DIR}/app/resources" VELORIM_APP_ID="${VELORIM_APP_ID}")

# Whole exercises and a random pupil, through the real window.
velorim_add_test(tst_windowplay SOURCES tst_windowplay.cpp randompupil.h rightentries.h scriptedrandom.h
                 LIBRARIES velorim_app Qt6::Widgets)

# What a screen reader gets from the hint and the score.
velorim_add_test(tst_screenreader SOURCES tst_screenreader.cpp LIBRARIES velorim_app Qt6::Widgets)

# Worked examples in the real window with "Entraînement adapté", and "Pourquoi ?".
velorim_add_test(tst_fadingwindow SOURCES tst_fadingwindow.cpp rightentries.h
                 LIBRARIES velorim_app Qt6::Widgets)

# A pupil's slips seen in class, one a line, in the real window: each refusal with its hint.
velorim_add_test(tst_slipswindow SOURCES tst_slipswindow.cpp rightentries.h
                 LIBRARIES velorim_app Qt6::Widgets)

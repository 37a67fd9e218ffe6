# The Debian package, built with `cpack -G DEB` in the build folder (see scripts/package.sh). Its
# dependencies are those of the installed programs' libraries and of the record's module
# (velorim-record-<version>.so, see record/CMakeLists.txt), found by dpkg-shlibdeps, the font of
# the window and the SQLite driver that Qt loads for the pupil's record. An upgrade replaces the
# module of the older version by the new one, named after its own version.
set(CPACK_PACKAGE_NAME velorim)
set(CPACK_PACKAGE_VENDOR "The Velorim developers")
set(CPACK_PACKAGE_CONTACT "The Velorim developers <equipe@velorim.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://velorim.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step-by-step trainer for right-triangle trigonometry")
# The extended description, in lines short enough for the package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Velorim is a desktop trainer, in French, for the trigonometry of the right"
    "triangle. Each new exercise draws a right triangle and one of nine tasks:"
    "with the cosine, the sine or the tangent, find an acute angle from two"
    "sides, or a side from an angle and another side."
    "The pupil writes the solution line by line, as on paper: the statement,"
    "the ratio with the names of the angle and the sides, the same ratio with"
    "the values, for a length the rearranged product or quotient, and the"
    "result rounded to a tenth with its unit. Each line is checked on its own"
    "and the first mistake is named."
    "velorim-fiche, in the same package, makes printable A4 worksheets of such"
    "exercises with their figures and a worked answer key, and reads the reports"
    "that pupils export from the trainer into the class's results: a table of"
    "the pupils by skills, a CSV file for spreadsheets and Moodle, and a one-page"
    "PDF summary.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, libqt6sql6-sqlite")
# The worksheet program's file dialog speaks French with Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# Tests of the line checks.

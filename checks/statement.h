#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QStringView>

namespace velorim {

// Line 1: the sentence "Dans le triangle XYZ rectangle en R" or "Dans XYZ rectangle en R", with
// the triangle's letters in any order and R the right-angle vertex, compared exactly.
// \return nothing to do while line 1 is not pending, else acceptance or the refusal.
Verdict CheckStatement(const ExerciseState &state, QStringView text);

} // namespace velorim

#pragma once

#include <cstdint>

// The ticks of the vertical axis run from 0 up to the taller column's sum, max.

// More ticks than this at a fixed step make the labels run into each other on any chart; a
// paste or an import that would draw more turns the automatic step on.
constexpr int64_t MaxFixedStepTicks = 50;

// The step of 1, 2 or 5 times a power of ten that gives 4 to 10 ticks from 0 up to max, the
// smallest of them; 0 where max is not positive, or too small for any step.
double AutoTickStep(double max);

// How many ticks the step gives from 0 up to max, counting the zero tick; 1 for a step that
// does not step, 0 for a max below zero.
int64_t TickCount(double max, double step);

// Whether the fixed step would draw more than MaxFixedStepTicks ticks from 0 up to max.
bool FixedStepDrawsTooManyTicks(double max, double step);

#pragma once

#include <chrono>

// A point in time on the monotonic clock, so a change of the wall clock during
// a transfer can neither stretch nor cut a wait.
using TimeStamp = std::chrono::steady_clock::time_point;

TimeStamp Now();

// Seconds elapsed since `start`, with fractions.
double SecondsSince(TimeStamp start);

// Returns after `seconds`, processing window events meanwhile so the window
// stays live. Blocks in the event loop rather than spinning.
void WaitSeconds(double seconds);

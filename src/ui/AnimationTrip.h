#pragma once

// A trip's elapsed time that lies past the end of a (shortened) trip of
// `tripSeconds` is put back on that end, heading back: the next tick moves it
// inward as at any other turn. Within the trip, or a step beyond it after a
// normal turn, it keeps its value and direction.
void FitElapsedToTrip(long long& elapsedMs, bool& forward, int tripSeconds);

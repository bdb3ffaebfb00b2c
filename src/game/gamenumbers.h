#pragma once
// How games are numbered and what a stored result means, for every part of
// the program that reads the schedule.

namespace corvane {

// Regular games are numbered 1 to 999; tournament t is t * 1000 and its own
// games t * 1000 + round.
inline constexpr int MaxRegularGameNo = 999;
inline bool IsRegularGame(int gameNo) {
    return gameNo >= 1 && gameNo <= MaxRegularGameNo;
}
// A team's NumberOfGames follows its highest regular game: 0 to 999.
inline constexpr int MaxNumberOfGames = MaxRegularGameNo;

// ScheduleResult: 99 entered and not worked out, 1 won, 2 lost, 3 tied.
inline constexpr int ResultEntered = 99;

}  // namespace corvane

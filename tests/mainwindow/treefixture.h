#pragma once
// The tree fixture the tree tests share: two visible teams and a hidden one,
// the first with regular games and two tournaments.
#include <QDate>

#include "fixture.h"
#include "foundation/database/dataaccess.h"

namespace corvane::test {

// Team 1 "Hawks" plays tournaments: 1 "Summer Cup" (2 rounds) and 2 "Fall
// Cup" (4 rounds), the own team in first-round game 7 of the Fall Cup.
inline void TreeFixture() {
    Fixture::standard();
    Exec("UPDATE Teams SET TournamentPlay = 1 WHERE TeamNo = 1");
    Exec("UPDATE Teams SET StartDate = '2026-08-01' WHERE TeamNo = 2");
    Fixture::team(3, "Ghosts", {{"Visible", false}});
    Fixture::opponent(1, 4, "Bears");
    Fixture::game(1, 4, 3, QDate(2026, 9, 26),
                  {{"RescheduleDate", QDate(2026, 10, 10)}, {"RescheduleTime", "11:00:00 AM UTC"}});
    Fixture::game(1, 5, 99, QDate(2026, 9, 27));  // no such opponent
    Fixture::game(1, 2001, 2, QDate(2026, 10, 3));
    Fixture::tournament(1, 2, "Fall Cup", 4, QDate(2026, 10, 3));
    Fixture::tournament(1, 1, "Summer Cup", 2, QDate(2026, 7, 1));
    auto bracket = [](int round, const char* a, const char* b, const char* time) {
        Fixture::row("Tournament", {{"TeamNo", 1},
                                    {"TournamentNo", 2},
                                    {"Round", round},
                                    {"Opp1No", a},
                                    {"Opp2No", b},
                                    {"Time", time}});
    };
    bracket(5, "2", "4", "2026-10-03;08:00;Park 9");
    bracket(7, "1", "3", "2026-10-03;09:00;Park 1");
    bracket(103, "", "", "2026-10-03;13:30;Park 2");
    bracket(201, "", "", "");
    bracket(301, "", "", "2026-10-04;10:00;Main");
}

}  // namespace corvane::test

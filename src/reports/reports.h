#pragma once
// The printed reports of a team: team statistics, each player's statistics,
// the schedule handout, the official roster form and the handout roster.
// Each one is a single print job through the print frame (printframe.h):
// preview pages when lcIsPreview, else the printer chosen in the printer
// dialog. A report with nothing to print (no players, no games) opens
// nothing; a cancelled printer dialog prints nothing and says nothing.
#include <QString>

#include "foundation/openedfor.h"

class QObject;
class QWidget;

namespace corvane {

// The team's statistics page for the team, game or tournament `on` was
// opened for; stores each listed player's play-time share as PlayTime.
void FilePrintTeamSub(const OpenedFor& on, bool lcIsPreview, QObject* owner,
                      const QString& nodeText);

// Every player's game-by-game page, or only the chosen player's (asked
// first), one page per player in one job.
void FilePrintPlayerSub(const OpenedFor& on, bool lcIsPreview, QObject* owner,
                        const QString& nodeText, QWidget* parent = nullptr);
// One player's page on the current page of a job its caller started.
void PrintIndividualStats(const OpenedFor& on, qint16 lcPlyerNo, const QString& lcPlyrName,
                          const QString& nodeText);

// The schedule handout: the team's games in date order.
void PrintSchedule(const OpenedFor& on, bool lcIsPreview, QObject* owner);

// The association's official roster form, landscape, 18 players a page.
void PrintOfficialRoster(const OpenedFor& on, bool lcIsPreview, QObject* owner);

// The family handout: practice days, contacts and coaches, one page.
void PrintHandoutRoster(const OpenedFor& on, bool lcIsPreview, QObject* owner);

}  // namespace corvane

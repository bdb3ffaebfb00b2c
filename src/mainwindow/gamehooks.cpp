#include "mainwindow/gamehooks.h"

namespace corvane {

namespace {
GameStatusCheck statusCheck = nullptr;
StatDialogOpener statDialog = nullptr;
}  // namespace

void SetGameStatusCheck(GameStatusCheck check) {
    statusCheck = check;
}
void SetStatDialogOpener(StatDialogOpener opener) {
    statDialog = opener;
}

bool GameHasResult(qint16 lcTeamNo, qint16 lcGameNo) {
    return statusCheck && statusCheck(lcTeamNo, lcGameNo);
}

void OpenStatDialog() {
    if (statDialog) statDialog();
}

}  // namespace corvane

/*
 * Holds the one statistics dialog opener in a function pointer that starts out null;
 * OpenStatDialog does nothing while it is null.
 */
#include "mainwindow/gamehooks.h"

namespace corvane {

namespace {
StatDialogOpener statDialog = nullptr;
}  // namespace

void SetStatDialogOpener(StatDialogOpener opener) {
    statDialog = opener;
}

void OpenStatDialog() {
    if (statDialog) statDialog();
}

}  // namespace corvane

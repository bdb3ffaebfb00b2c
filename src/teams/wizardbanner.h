#pragma once
#include <QByteArray>

namespace corvane {

// The new-team wizard's animated banner picture, a GIF.
QByteArray WizardBannerGif();

}  // namespace corvane

#pragma once

#include "lernstand/optimierer.h"

#include <optional>

class QWidget;

// Fits the weights in a thread of its own under a progress dialog with "Abbrechen",
// window-modal over `eltern`: the program goes on drawing and answering meanwhile. None
// when the learner cancelled.
std::optional<Optimierung> GewichteAnpassen(const QList<Verlauf> &verlaeufe, QWidget *eltern);

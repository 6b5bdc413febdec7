#pragma once

#include "lernstand/lernspeicher.h"

#include <QByteArray>
#include <QList>

// The answers as the review log other tools of the model read: one CSV row per answer,
// with a header, where a card is one pair in one direction. The time is in milliseconds
// since 1970 (UTC), the grade 1 to 4, the state the card was in before the answer (0 new,
// 1 learning, 2 review, 3 relearning), and the time taken, which is not measured: 0.
QByteArray LernverlaufCsv(const QList<Beantwortung> &antworten);

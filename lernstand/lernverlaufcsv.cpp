/*
 * Writes the answers as CSV, one row per answer after a fixed header.
 */
#include "lernstand/lernverlaufcsv.h"

QByteArray LernverlaufCsv(const QList<Beantwortung> &antworten)
{
    QByteArray csv = "card_id,review_time,review_rating,review_state,review_duration\n";
    csv.reserve(csv.size() + antworten.size() * 40);
    for (const Beantwortung &a : antworten) {
        // Each pair gives two cards: pair 5 is card 10 with Sprache1Gegeben and card 11 otherwise.
        const qint64 karte = a.paar * 2 + (a.richtung == Richtung::Sprache1Gegeben ? 0 : 1);
        csv += QByteArray::number(karte) + ',' + QByteArray::number(a.zeit.toMSecsSinceEpoch()) +
               ',' + QByteArray::number(static_cast<int>(a.bewertung)) + ',' +
               QByteArray::number(static_cast<int>(a.phase)) + ",0\n";
    }
    return csv;
}

/*
 * Gathers the progress window's figures for one direction from the schedule and the answer log.
 * Each answer is placed into the last 30 days by its learning day, as the Planer reckons it, and
 * due reviews among them give the hit rate. Then every askable pair is counted as new, learning or
 * known, and each pair that is not new adds to the day it is next due among the coming 30.
 */
#include "lernstand/lernstatistik.h"

#include "dokument/vokabeldokument.h"
#include "lernstand/lernplan.h"
#include "lernstand/lernspeicher.h"

Lernstatistik Lernstatistik::Berechnen(const Lernplan &plan, const QList<Lernantwort> &log,
                                       Richtung richtung)
{
    Lernstatistik s;
    s.ziel = plan.Ziel();
    const Planer planer = plan.Plan();
    const QDate heute = planer.Lerntag(plan.Jetzt());
    for (int i = Tage - 1; i >= 0; --i)
        s.vergangen.append(Tag{heute.addDays(-i)});
    for (int i = 0; i < Tage; ++i)
        s.kommend.append(Tag{heute.addDays(i)});

    int richtigFaellig = 0;
    for (const Lernantwort &a : log) {
        if (a.richtung != richtung)
            continue;
        const qint64 vorTagen = planer.Lerntag(a.nachher.zuletzt).daysTo(heute);
        if (vorTagen < 0 || vorTagen >= Tage)
            continue;
        const bool richtig = a.bewertung != Bewertung::Nochmal;
        // Index 29 is today and index 0 is 29 days ago, so vorTagen 0 lands last.
        Tag &tag = s.vergangen[Tage - 1 - int(vorTagen)];
        ++(richtig ? tag.richtig : tag.falsch);
        // A review the schedule asked for: not the first answer, not a step within the
        // day, and not early.
        if (!a.vorher.Neu() && !a.vorher.InSchritten() &&
            planer.IstFaellig(a.vorher, a.nachher.zuletzt)) {
            ++s.faelligeAntworten;
            richtigFaellig += richtig;
        }
    }
    if (s.faelligeAntworten > 0)
        s.trefferquote = double(richtigFaellig) / s.faelligeAntworten;

    const Vokabeldokument &d = plan.Dokument();
    for (int zeile = 1; zeile <= d.PaarAnzahl(); ++zeile) {
        if (!d.Fragbar(zeile))
            continue;
        const Lernstand stand = plan.Stand(d.Id(zeile), richtung);
        if (stand.Neu()) {
            ++s.neu;
            continue;
        }
        ++(stand.stabilitaet >= Gefestigt ? s.gefestigt : s.lernend);
        // Overdue pairs clamp to 0 and fall on today: a pair due 3 days ago gives −3, then 0.
        const qint64 inTagen = std::max<qint64>(0, heute.daysTo(planer.Lerntag(stand.faellig)));
        if (inTagen < Tage)
            ++s.kommend[int(inTagen)].faellig;
    }
    return s;
}

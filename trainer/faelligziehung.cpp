#include "trainer/faelligziehung.h"

#include "trainer/lernplan.h"
#include "trainer/uebung.h"

#include <algorithm>

namespace {

// The first of `ids` other than the pair shown before, unless that is the only one.
PaarId Erster(const QList<PaarId> &ids, PaarId vorig)
{
    if (ids.isEmpty())
        return {};
    return ids.first() == vorig && ids.size() > 1 ? ids.at(1) : ids.first();
}

int NeueHeute(const Lernplan &plan, int neueProTag)
{
    return std::max(0, neueProTag - plan.HeuteNeu());
}

} // namespace

PaarId FaelligZiehung::Ziehen(const Uebung &uebung, Zufallsquelle &) const
{
    const Richtung richtung = uebung.AktuelleRichtung();
    if (const PaarId id = Erster(m_plan.Faellig(richtung), uebung.Vorig()); id.Gueltig())
        return id;
    if (NeueHeute(m_plan, m_neueProTag) == 0)
        return {};
    return Erster(m_plan.Neu(richtung), uebung.Vorig());
}

int FaelligZiehung::Anzahl(const Lernplan &plan, Richtung richtung, int neueProTag)
{
    return int(plan.Faellig(richtung).size()) +
           std::min(NeueHeute(plan, neueProTag), int(plan.Neu(richtung).size()));
}

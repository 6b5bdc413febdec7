#include "lernstand/faelligziehung.h"

#include "lernstand/lernplan.h"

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

PaarId FaelligZiehung::Ziehen(const Ziehkontext &kontext, Zufallsquelle &) const
{
    if (const PaarId id = Erster(m_plan.Faellig(kontext.richtung), kontext.vorig); id.Gueltig())
        return id;
    if (NeueHeute(m_plan, m_neueProTag) > 0)
        if (const PaarId id = Erster(m_plan.Neu(kontext.richtung), kontext.vorig); id.Gueltig())
            return id;
    // Nothing else is left: a step that ends soon is asked now.
    return Erster(m_plan.Vorgriff(kontext.richtung), kontext.vorig);
}

QList<PaarId> FaelligZiehung::Paare(const Ziehkontext &kontext) const
{
    return Heute(m_plan, kontext.richtung, m_neueProTag);
}

QList<PaarId> FaelligZiehung::Heute(const Lernplan &plan, Richtung richtung, int neueProTag)
{
    QList<PaarId> ids =
        plan.Faellig(richtung) + plan.Neu(richtung).mid(0, NeueHeute(plan, neueProTag));
    return ids.isEmpty() ? plan.Vorgriff(richtung) : ids;
}

int FaelligZiehung::Anzahl(const Lernplan &plan, Richtung richtung, int neueProTag)
{
    return int(Heute(plan, richtung, neueProTag).size());
}

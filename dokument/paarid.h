#pragma once

#include <QHashFunctions>
#include <QtGlobal>

#include <compare>

// The identity of a word pair while the vocabulary is in memory: it stays the same when
// the pair is edited and when other pairs are added or removed, and is never given to
// another pair. A default-made id names no pair.
class PaarId
{
public:
    constexpr PaarId() = default;
    constexpr explicit PaarId(quint32 wert) : m_wert(wert) {}

    constexpr bool Gueltig() const { return m_wert != 0; }
    constexpr quint32 Wert() const { return m_wert; }

    friend constexpr auto operator<=>(PaarId, PaarId) = default;

private:
    quint32 m_wert = 0;
};

inline size_t qHash(PaarId id, size_t seed = 0) noexcept
{
    return ::qHash(id.Wert(), seed);
}

#pragma once

#include "vocab/ladefehler.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The XML vocabulary format of flash-card programs: version 2.0 with identifiers and
// entries, and the older 1.x with one <e><o>…</o><t>…</t></e> per pair.

// Fills the table from the bytes, or returns false and leaves it as it was (malformed
// XML, an undecodable text, an entity in a text that the file does not declare, no
// <kvtml> root, a word longer than GroessteZelle, more than 10000 pairs); `fehler`
// receives why, and the line of the fault where the parser or the check before it names
// one, or where the long word began. Time and memory are linear in the
// bytes: a file with a markup declaration (an entity, attribute defaults, an element, a
// notation), or an element with more than 64 attributes or nested deeper than 256, is
// refused before it is parsed.
bool KvtmlLesen(QByteArrayView bytes, VokabelTabelle &tabelle, Lesefehler *fehler = nullptr);

// Version 2.0: two identifiers named after the languages, one entry per pair and one
// lesson named `lektion` that holds every entry, as the other programs list only
// entries that belong to a lesson.
QByteArray KvtmlKodieren(const VokabelTabelle &tabelle, const QString &lektion);

#include "trainer/fensterzustand.h"

#include <QDir>

QString Dateiliste::FileName() const
{
    return ListIndex >= 0 && ListIndex < Eintraege.size() ? Eintraege.at(ListIndex) : QString();
}

void Dateiliste::Refresh()
{
    const QString gewaehlt = FileName();
    // Like the platform's file list: case-insensitive pattern, files only, by name.
    Eintraege =
        QDir(Path).entryList({Pattern}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    ListIndex = gewaehlt.isEmpty() ? -1 : int(Eintraege.indexOf(gewaehlt));
}

#include "trainer/fensterzustand.h"

#include "vocab/vokabeldatei.h"
#include "vocab/wortliste.h"

#include <QDir>

#include <algorithm>

QString Dateiliste::FileName() const
{
    return ListIndex >= 0 && ListIndex < Eintraege.size() ? Eintraege.at(ListIndex) : QString();
}

void Dateiliste::Refresh()
{
    const QString gewaehlt = FileName();
    // Like a desktop file list: case-insensitive pattern, files only, by name, and no
    // hidden files (a name typed into the name box still reaches them). Other trainers'
    // files are listed too, so that they can be loaded.
    // Each pattern is "*" and an extension, compared here: QDir's name filters would
    // compile a regular expression for it (PCRE2 and its JIT, about 650 KB).
    const QStringList muster = QStringList{Pattern} + FremdformatMuster();
    Eintraege = QDir(Path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    Eintraege.removeIf([&muster](const QString &name) {
        return std::none_of(muster.cbegin(), muster.cend(), [&name](const QString &m) {
            return name.endsWith(QStringView(m).mid(1), Qt::CaseInsensitive);
        });
    });
    ListIndex = gewaehlt.isEmpty() ? -1 : int(Eintraege.indexOf(gewaehlt));
}

Menuepunkt Fensterzustand::Richtungseintrag(int nummer) const
{
    return {SpracheGenannt(nummer) + QStringLiteral(" gegeben"),
            (nummer == 1 ? Option1 : Option2).Value};
}

QString Fensterzustand::SpracheGenannt(int nummer) const
{
    const QString name = Sprachnamen[nummer == 1 ? 0 : 1].trimmed();
    return name.isEmpty() ? ErsatzSprachname(nummer - 1) : name;
}

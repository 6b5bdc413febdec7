/*
 * Builds the few fonts the windows use, each at a fixed point size, and falls back to one free
 * family when the named one is not installed.
 */
#include "ui/bausteine/schriften.h"

#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace {

QFont schrift(const QString &familie, const QString &ersatz, double punkt, bool fett, bool kursiv)
{
    // Only the family is replaced; size, weight and slant are set the same either way.
    QFont f(QFontDatabase::hasFamily(familie) ? familie : ersatz);
    f.setPointSizeF(punkt);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

} // namespace

namespace Schriften {

QFont Standard()
{
    return schrift(u"MS Sans Serif"_s, u"Liberation Sans"_s, 8, false, false);
}

QFont Fett975()
{
    return schrift(u"MS Sans Serif"_s, u"Liberation Sans"_s, 9.75, true, false);
}

QFont Arial(double punkt, bool fett, bool kursiv)
{
    return schrift(u"Arial"_s, u"Liberation Sans"_s, punkt, fett, kursiv);
}

} // namespace Schriften

#include "trainer/zahlformat.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>

Zahlformat::Zahlformat(const QLocale &locale) : m_locale(locale)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString Zahlformat::AlsText(double x) const
{
    if (x == std::trunc(x) && std::fabs(x) < 1e15)
        return QString::number(static_cast<qint64>(x));
    return m_locale.toString(x, 'g', 15);
}

QString Zahlformat::AlsTextMitVorzeichenstelle(int n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

double Zahlformat::AlsZahl(const QString &text) const
{
    bool ok = false;
    const double x = m_locale.toDouble(text.trimmed(), &ok);
    return ok ? x : 0.0;
}

double Zahlformat::Wert(const QString &text)
{
    QByteArray zahl;
    bool ziffern = false, punkt = false, exponent = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n')
            continue;
        if (u >= u'0' && u <= u'9') {
            zahl += char(u);
            ziffern = true;
        } else if ((u == u'+' || u == u'-') &&
                   (zahl.isEmpty() || (exponent && zahl.back() == 'E'))) {
            zahl += char(u);
        } else if (u == u'.' && !punkt && !exponent) {
            zahl += '.';
            punkt = true;
        } else if ((u == u'e' || u == u'E' || u == u'd' || u == u'D') && ziffern && !exponent) {
            zahl += 'E';
            exponent = true;
        } else {
            break;
        }
    }
    if (!ziffern)
        return 0.0;
    if (zahl.endsWith('E') || zahl.endsWith("E+") || zahl.endsWith("E-"))
        zahl.truncate(zahl.lastIndexOf('E'));
    return std::strtod(zahl.constData(), nullptr);
}

QString Zahlformat::Datum(const QDate &datum) const
{
    QString format = m_locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return m_locale.toString(datum, format);
}

const QLocale &Zahlformat::Deutsch()
{
    static const QLocale deutsch = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return deutsch;
}

QString Zahlformat::DeutschesDatum(const QDate &datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString Zahlformat::DeutscheProzent(double anteil)
{
    const double prozent = std::round(anteil * 1000) / 10;
    return Deutsch().toString(prozent, 'f', prozent == std::trunc(prozent) ? 0 : 1) +
           QStringLiteral(" %");
}

QString Zahlformat::Abstand(int tage, qint64 minuten)
{
    if (tage <= 0) {
        if (minuten < 60)
            return QStringLiteral("%1 Min.").arg(std::max<qint64>(1, minuten));
        return QStringLiteral("%1 Std.").arg(qRound(minuten / 60.0));
    }
    if (tage == 1)
        return QStringLiteral("1 Tag");
    if (tage < 31)
        return QStringLiteral("%1 Tage").arg(tage);
    if (tage < 365)
        return Deutsch().toString(tage / 30.4, 'f', 1) + QStringLiteral(" Mon.");
    return Deutsch().toString(tage / 365.0, 'f', 1) + QStringLiteral(" J.");
}

QString Zahlformat::Wiederkehr(int tage, qint64 minuten, const QDate &datum)
{
    if (tage <= 0) {
        if (minuten < 60)
            return minuten <= 1 ? QStringLiteral("in einer Minute")
                                : QStringLiteral("in %1 Minuten").arg(minuten);
        const int stunden = qRound(minuten / 60.0);
        return stunden == 1 ? QStringLiteral("in einer Stunde")
                            : QStringLiteral("in %1 Stunden").arg(stunden);
    }
    if (tage == 1)
        return QStringLiteral("morgen");
    return QStringLiteral("in %1 Tagen (am %2)").arg(tage).arg(DeutschesDatum(datum));
}

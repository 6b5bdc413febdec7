#include "trainer/zahlformat.h"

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

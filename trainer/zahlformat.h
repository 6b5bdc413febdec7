#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The conversions between numbers and text that the score and the count use.
class Zahlformat
{
public:
    explicit Zahlformat(const QLocale &locale = QLocale());

    // Whole numbers as plain digits; others rounded to 15 significant digits,
    // trailing zeros dropped, with the locale's decimal separator.
    QString AlsText(double x) const;
    // An integer after one sign position: " 25", "-3".
    static QString AlsTextMitVorzeichenstelle(int n);
    // The inverse of AlsText; 0 for text that is no number.
    double AlsZahl(const QString &text) const;
    // The number at the start of the text, with "." as decimal separator; blanks,
    // tabs and line feeds are skipped wherever they stand. 0 when there is none.
    static double Wert(const QString &text);
    // A date in the locale's short form, with the year in full: „14.12.2026“.
    QString Datum(const QDate &datum) const;

private:
    QLocale m_locale;
};

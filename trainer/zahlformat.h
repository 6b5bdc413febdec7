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

    // The schedule's windows and messages speak German whatever the system's locale:
    // „16.12.2026“, „66,7 %“.
    static const QLocale &Deutsch();
    static QString DeutschesDatum(const QDate &datum);
    // A share from 0 to 1 in percent, with a decimal where it is no whole number.
    static QString DeutscheProzent(double anteil);
    // An interval as a button shows it: „10 Min.“, „2 Std.“, „1 Tag“, „3 Tage“,
    // „2,1 Mon.“, „1,5 J.“. Days count from the learning day, minutes within one.
    static QString Abstand(int tage, qint64 minuten);
    // When a pair comes again, for a sentence: „in 10 Minuten“, „morgen“,
    // „in 3 Tagen (am 16.12.2026)“.
    static QString Wiederkehr(int tage, qint64 minuten, const QDate &datum);

private:
    QLocale m_locale;
};

#pragma once

#include "uebung/uebung.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QSettings;

// The learner's choice for one language name: the language of the voices to speak it (a
// locale's name; empty: the one the name means), the voice (empty: the language's first)
// and the rate from -1 to 1.
struct Stimmwahl
{
    QString sprache;
    QString stimme;
    double tempo = 0;
    friend bool operator==(const Stimmwahl &, const Stimmwahl &) = default;
};

// Every option the program keeps across starts, each read, checked and written here
// only, with its range and its default. A value the file holds that is out of range or
// no value of its kind reads as the default. Each change is written at once, so that no
// way of ending keeps the old one. Without a file (null) every option reads as its
// default and nothing is kept.
class Einstellungen
{
public:
    explicit Einstellungen(QSettings *datei = nullptr) : m_datei(datei) {}

    // The schedule's target recall, and the pairs never answered that the due pairs take
    // in a day.
    static constexpr double ZielKleinstes = 0.70;
    static constexpr double ZielGroesstes = 0.97;
    static constexpr double ZielStandard = 0.9;
    static constexpr int NeueGroesste = 9999;
    static constexpr int NeueStandard = 20;
    // Any target into its range.
    static double ZielBegrenzt(double ziel);

    // The comparison's rules: on unless the file says "false" (or 0).
    Vergleichsregeln Regeln() const;
    void RegelnSetzen(const Vergleichsregeln &regeln);
    // The quiz's other ways: off unless the file says "true" (or 1); flashcards and
    // multiple choice both on is no choice the menu can make and reads as neither.
    Abfrageoptionen Optionen() const;
    void OptionenSetzen(const Abfrageoptionen &optionen);

    double Ziel() const;
    void ZielSetzen(double ziel);
    int NeueProTag() const;
    void NeueProTagSetzen(int anzahl);

    // The hour a learning day begins, 0 to 23.
    static constexpr int TagesbeginnStandard = 4;
    int Tagesbeginn() const;
    void TagesbeginnSetzen(int stunde);
    // The steps in minutes a new pair, and a pair forgotten in review, go through before
    // days count; none: days count at once. Each step lies within a day.
    static constexpr int SchrittGroesster = 1439;
    static QList<int> LernschritteStandard() { return {1, 10}; }
    static QList<int> NeulernschritteStandard() { return {10}; }
    QList<int> Lernschritte() const;
    void LernschritteSetzen(const QList<int> &minuten);
    QList<int> Neulernschritte() const;
    void NeulernschritteSetzen(const QList<int> &minuten);
    // Steps as the learner writes them, minutes parted by blanks ("1 10"); nullopt for
    // anything else.
    static std::optional<QList<int>> SchritteLesen(const QString &text);
    static QString SchritteText(const QList<int> &minuten);

    // The due pairs as the way of choosing, off by default.
    bool FaelligePaare() const;
    void FaelligePaareSetzen(bool an);

    // The size in bytes the learning store had when its pages were last found whole; 0
    // when never, -1 when damage was seen since and the next start is to look.
    qint64 LernstandGeprueft() const;
    void LernstandGeprueftSetzen(qint64 groesse);

    // Reading aloud: both off by default.
    bool FragenVorlesen() const;
    void FragenVorlesenSetzen(bool an);
    bool NebenBildschirmleser() const;
    void NebenBildschirmleserSetzen(bool an);
    // The voices chosen, by the language name as the learner wrote it, trimmed.
    QHash<QString, Stimmwahl> Stimmwahlen() const;
    void StimmwahlenSetzen(const QHash<QString, Stimmwahl> &wahlen);

private:
    // A switch whose default is `standard`: only the other value's words turn it.
    bool schalter(const QString &schluessel, bool standard) const;
    void schreiben(const QString &schluessel, const QVariant &wert);
    QList<int> schritte(const QString &schluessel, const QList<int> &standard) const;

    QSettings *m_datei;
};

#pragma once

#include "trainer/fensterzustand.h"
#include "trainer/trainer.h"

#include <QFrame>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

// The panel the quiz's other ways lay over the answer box: the correction of a wrong
// answer (the answer above the solution, marked), a flashcard with its two grades, or
// the numbered answers to choose from. It draws the model's Uebungsfeld and gives each
// key and click to the trainer as an event of the window; it is hidden while the model
// has none, so that the window is then as it always was.
class Uebungstafel : public QFrame
{
    Q_OBJECT

public:
    using Ereignis = std::function<void(const std::function<void(Trainer &)> &)>;
    // Gives a control its accessible name, which an announcement goes in front of.
    using Benennen = std::function<void(QWidget *, const QString &)>;

    Uebungstafel(QWidget *eltern, Ereignis ereignis, Benennen benennen);

    void Zeigen(const Uebungsfeld &feld);
    // Where the focus goes for the work `feld` shows: the panel, the grade "Gut", or the
    // right answer once a choice is decided.
    QWidget *Fokusziel(const Uebungsfeld &feld);

    // The marks' colours on the panel's ground: at least 4.5:1, else the text colour.
    QColor FarbeFalsch() const;
    QColor FarbeRichtig() const;
    // A word as rich text, each run of characters marked as the correction says, in bold
    // and colour: wrong ones underlined, extra ones struck through, missing ones overlined.
    QString Markiert(const QString &wort, const QList<Korrektur::Abschnitt> &marken,
                     const QColor &farbe) const;

    QLabel *Antwortzeile() const { return m_antwort; }
    QLabel *Loesungszeile() const { return m_loesung; }
    QLabel *Kartentext() const { return m_karte; }
    // The grades of a turned card, by their keys 1 to 4: Nochmal, Schwer, Gut, Leicht.
    const std::array<QPushButton *, 4> &Noten() const { return m_noten; }
    const std::array<QPushButton *, 4> &Antworten() const { return m_antworten; }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool taste(int key, QObject *objekt);

    Ereignis m_ereignis;
    Benennen m_benennen;
    Uebungsfeld m_feld;
    QLabel *m_antwort = nullptr;
    QLabel *m_loesung = nullptr;
    QLabel *m_karte = nullptr;
    std::array<QPushButton *, 4> m_noten{};
    std::array<QPushButton *, 4> m_antworten{};
};

#pragma once

#include "trainer/zahlformat.h"
#include "uebung/durchgang.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The summary of a round: right, wrong and the percentage, the time taken, and the pairs
// answered wrong with their solutions. "Fehler wiederholen" begins a round of the
// mistakes; Esc or "Schließen" closes it. Every line is a label a screen reader reads,
// and the whole is said when it opens.
class Zusammenfassungsfenster : public QDialog
{
    Q_OBJECT

public:
    Zusammenfassungsfenster(QWidget *eltern, const Durchgangsbericht &bericht,
                            const Zahlformat &zahlen, bool fehlerDa);

    // What a screen reader says first: the whole result in one sentence.
    const QString &Text() const { return m_text; }
    QPushButton *FehlerWiederholen() const { return m_wiederholen; }
    QPushButton *Schliessen() const { return m_schliessen; }
    QListWidget *FalschePaare() const { return m_liste; }

Q_SIGNALS:
    void fehlerWiederholen();

private:
    QString m_text;
    QPushButton *m_wiederholen = nullptr;
    QPushButton *m_schliessen = nullptr;
    QListWidget *m_liste = nullptr;
};

#pragma once

#include "dokument/paarid.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

class Lernplan;
class Paartabelle;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Trainer;
class Wortlistenfilter;
class Wortlistenmodell;

// Every pair of the vocabulary in a table of its own window, beside the main window and
// not modal: cells are edited in place, pairs deleted, appended and searched. Each change
// goes to the trainer's commands for the list, and the list follows every change of the
// vocabulary, wherever it was made.
class Wortlistenfenster : public QWidget
{
    Q_OBJECT

public:
    // `haupt` is the main window, which the list opens beside and goes with.
    Wortlistenfenster(QWidget &haupt, Trainer &trainer);
    ~Wortlistenfenster() override;

    // Shows the window in front of the others, with the keyboard; the first time beside
    // the main window.
    void Zeigen();
    // A word being typed into a cell goes into the vocabulary.
    void BearbeitungAbschliessen();
    // Shows when each pair is due and how well it is kept, by this schedule.
    void LernplanSetzen(const Lernplan *plan);
    // The word of the current cell and its column (0 or 1); none without a current cell.
    std::optional<std::pair<QString, int>> AktuellesWort() const;
    // Says what a command of the main window did while this window has the keyboard.
    void Ansagen(const QString &text) { ansagen(text); }

Q_SIGNALS:
    void aktuellesWortGeaendert();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;

private:
    // What the table shows of the pairs, by the model's rows, to be shown again after the
    // vocabulary was replaced (a load, "Neu").
    struct Stand
    {
        int aktuelleZeile = -1;
        int aktuelleSpalte = 0;
        QList<int> markiert;
        int rollen = 0;
    };
    Stand merken() const;
    // The same rows again where they still exist; a current row past the end goes to
    // the last.
    void wiederherstellen(const Stand &stand);

    // Beside the main window, narrower where the screen has less room; where it has too
    // little, the window manager places it.
    void nebenDasHauptfenster();
    void suchen(const QString &text);
    // Says `text` to a screen reader in front of the name of the control with the focus
    // (the current cell in the table), until the focus leaves it.
    void ansagen(const QString &text);
    void ansageBeenden();
    // How many pairs there are, or how many of them the search finds.
    QString treffertext() const;
    void loeschen();
    void neuesPaar();
    // Removes the pair "Neues Paar" appended once its editor has closed with both cells
    // still empty.
    void neuesPaarPruefen();
    void zustandAnzeigen();

    QWidget &m_haupt;
    Wortlistenmodell *m_modell = nullptr;
    Wortlistenfilter *m_filter = nullptr;
    QLabel *m_hinweis = nullptr;
    QLineEdit *m_suche = nullptr;
    Paartabelle *m_tabelle = nullptr;
    QPushButton *m_neu = nullptr;
    QPushButton *m_loeschen = nullptr;
    QLabel *m_treffer = nullptr;
    QTimer *m_trefferAnsage = nullptr;
    QPointer<QWidget> m_angesagt; // the control whose name carries an announcement
    QString m_grundname;          // its name without it
    // The pair "Neues Paar" appended, while it may still be left empty.
    PaarId m_neuesPaar;
    bool m_platziert = false;
    Stand m_vorDemZuruecksetzen;
};

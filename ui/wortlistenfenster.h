#pragma once

#include <QList>
#include <QWidget>

class Hauptfenster;
class Paartabelle;
class QLabel;
class QLineEdit;
class QPushButton;
class Trainer;
class Wortlistenfilter;
class Wortlistenmodell;

// Every pair of the vocabulary in a table of its own window, beside the main window and
// not modal: cells are edited in place, pairs deleted, appended and searched. Each change
// goes through the trainer as an event of the main window, and the list follows every
// change the main window shows.
class Wortlistenfenster : public QWidget
{
    Q_OBJECT

public:
    Wortlistenfenster(Hauptfenster &fenster, const Trainer &trainer);
    ~Wortlistenfenster() override;

    // Shows the window in front of the others, with the keyboard; the first time beside
    // the main window.
    void Zeigen();

private:
    // What the table shows of the pairs, by the model's rows, to be shown again after a
    // reset.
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
    void fremdeAenderung();
    void suchen(const QString &text);
    void loeschen();
    void neuesPaar();
    // Removes the pair "Neues Paar" appended once its editor has closed with both cells
    // still empty.
    void neuesPaarPruefen();
    void zustandAnzeigen();

    Hauptfenster &m_haupt;
    const Trainer &m_trainer;
    Wortlistenmodell *m_modell = nullptr;
    Wortlistenfilter *m_filter = nullptr;
    QLabel *m_hinweis = nullptr;
    QLineEdit *m_suche = nullptr;
    Paartabelle *m_tabelle = nullptr;
    QPushButton *m_neu = nullptr;
    QPushButton *m_loeschen = nullptr;
    QLabel *m_treffer = nullptr;
    // The pair (1..PaarAnzahl) that "Neues Paar" appended, while it may still be left
    // empty; 0 otherwise.
    int m_neuesPaar = 0;
    bool m_platziert = false;
};

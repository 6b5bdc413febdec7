#pragma once

#include "sprache/vorleser.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QComboBox;
class QSlider;

// "Sprachausgabe…": for each language of the vocabulary the language of the voices that
// read it, the voice and the rate, each with a sample; and whether "Fragen vorlesen"
// speaks beside a screen reader. "OK" keeps the choices.
class SprachausgabeDialog : public QDialog
{
    Q_OBJECT

public:
    // `sprachnamen`: the vocabulary's language names, each one row.
    SprachausgabeDialog(Vorleser &vorleser, const QStringList &sprachnamen,
                        QWidget *parent = nullptr);

    void accept() override;

private:
    struct Zeile
    {
        QString name;
        QComboBox *sprache;
        QComboBox *stimme;
        QSlider *tempo;
        QPushButton *probe;
    };
    // The engine's languages and voices, and what keeps it from speaking, as they are
    // now: an engine that was resting comes up while the dialog is open.
    void aktualisieren();
    void sprachenFuellen(const Zeile &z, const QString &gewaehlt);
    // The locale a row's choice of language stands for: chosen, or the name's own.
    std::optional<QLocale> sprache(const Zeile &z) const;
    void stimmenFuellen(const Zeile &z, const QString &gewaehlt);
    void probe(const Zeile &z);

    Vorleser &m_vorleser;
    QList<Zeile> m_zeilen;
    QCheckBox *m_neben = nullptr;
    QLabel *m_hindernis = nullptr;
};

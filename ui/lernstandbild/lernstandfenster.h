#pragma once

#include "ui/lernstandanzeige.h"

class QChartView;
class QLabel;
class QTableWidget;

// "Lernstand": a picture of progress in the vocabulary in hand, beside the main window.
// Two charts, answers per day over the last 30 days (right and wrong stacked) and pairs
// due per day over the next 30, and the same figures as text: a summary and tables a
// screen reader and the keyboard can go through.
class Lernstandfenster : public Lernstandanzeige
{
    Q_OBJECT

public:
    explicit Lernstandfenster(QWidget &haupt);

    // Shows the figures for the direction whose languages are `gegeben` and `gefragt`.
    void Zeigen(const Lernstatistik &statistik, const QString &gegeben,
                const QString &gefragt) override;
    // The same figures anew, where the window stands, without taking the focus: it
    // follows the answers given while it is open.
    void Aktualisieren(const Lernstatistik &statistik, const QString &gegeben,
                       const QString &gefragt) override;

private:
    void zeichnen();

    QWidget &m_haupt;
    Lernstatistik m_statistik;
    QLabel *m_richtung = nullptr;
    QLabel *m_zusammenfassung = nullptr;
    QChartView *m_antworten = nullptr;
    QChartView *m_faellig = nullptr;
    QTableWidget *m_tabelle = nullptr;
    bool m_platziert = false;
};

#pragma once

#include "lernstand/lernspeicher.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The schedule's options: the share of pairs to be recalled when they fall due, how many
// pairs never answered the due mode adds a day, the hour a learning day begins, and the
// steps in minutes within a day for new and for forgotten pairs; and the model's weights,
// the defaults or fitted to the learner's answers, with "Anpassen" and "Zurücksetzen",
// which act at once and are not undone by "Abbruch".
class Lernplandialog : public QDialog
{
    Q_OBJECT

public:
    struct Werte
    {
        double zielBehalten = 0.9;
        int neueProTag = 20;
        int tagesbeginn = 4;
        QList<int> lernschritte;
        QList<int> neulernschritte;
        std::optional<Anpassung> angepasst;
        // Whether weights can be fitted and kept: a store that takes them.
        bool anpassbar = false;
    };

    Lernplandialog(const Werte &werte, QWidget *eltern);

    // What the dialog holds; the steps as they were where a box holds no valid list.
    Werte Gewaehlt() const;

    // "Standard", or „angepasst am 13.12.2026 aus 2 400 Antworten“.
    static QString GewichteText(const std::optional<Anpassung> &angepasst);
    void AnpassungZeigen(const std::optional<Anpassung> &angepasst);

Q_SIGNALS:
    void anpassenGewuenscht();
    void zuruecksetzenGewuenscht();

private:
    void pruefen();

    Werte m_vorher;
    QSpinBox *m_ziel = nullptr;
    QSpinBox *m_neue = nullptr;
    QSpinBox *m_tagesbeginn = nullptr;
    QLineEdit *m_lernschritte = nullptr;
    QLineEdit *m_neulernschritte = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_gewichte = nullptr;
    QPushButton *m_anpassen = nullptr;
    QPushButton *m_zuruecksetzen = nullptr;
};

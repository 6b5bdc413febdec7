#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QSpinBox;

// The schedule's options: the share of pairs to be recalled when they fall due, how many
// pairs never answered the due mode adds a day, the hour a learning day begins, and the
// steps in minutes within a day for new and for forgotten pairs.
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
    };

    Lernplandialog(const Werte &werte, QWidget *eltern);

    // What the dialog holds; the steps as they were where a box holds no valid list.
    Werte Gewaehlt() const;

private:
    void pruefen();

    Werte m_vorher;
    QSpinBox *m_ziel = nullptr;
    QSpinBox *m_neue = nullptr;
    QSpinBox *m_tagesbeginn = nullptr;
    QLineEdit *m_lernschritte = nullptr;
    QLineEdit *m_neulernschritte = nullptr;
    QPushButton *m_ok = nullptr;
};

#pragma once

#include <QDialog>

class QSpinBox;

// The schedule's two options: the share of pairs to be recalled when they fall due, and
// how many pairs never answered the due mode adds a day.
class Lernplandialog : public QDialog
{
    Q_OBJECT

public:
    Lernplandialog(double zielBehalten, int neueProTag, QWidget *eltern);

    double ZielBehalten() const;
    int NeueProTag() const;

private:
    QSpinBox *m_ziel = nullptr;
    QSpinBox *m_neue = nullptr;
};

#include "ui/lernplandialog.h"

#include "einstellungen/einstellungen.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

Lernplandialog::Lernplandialog(double zielBehalten, int neueProTag, QWidget *eltern)
    : QDialog(eltern)
{
    setObjectName(u"Lernplaneinstellungen"_s);
    setWindowTitle(u"Lernplan – Quelvarn"_s);

    m_ziel = new QSpinBox(this);
    m_ziel->setObjectName(u"Zielbehaltensrate"_s);
    m_ziel->setRange(int(std::lround(Einstellungen::ZielKleinstes * 100)),
                     int(std::lround(Einstellungen::ZielGroesstes * 100)));
    m_ziel->setSuffix(u" %"_s);
    m_ziel->setValue(int(std::lround(zielBehalten * 100)));
    m_ziel->setToolTip(u"Wie viele der fälligen Wortpaare Sie noch wissen sollen. Höher heißt "
                       u"öfter wiederholen."_s);
    m_ziel->setAccessibleDescription(m_ziel->toolTip());

    m_neue = new QSpinBox(this);
    m_neue->setObjectName(u"NeuePaareProTag"_s);
    m_neue->setRange(0, Einstellungen::NeueGroesste);
    m_neue->setValue(neueProTag);
    m_neue->setToolTip(u"Wie viele noch nie beantwortete Wortpaare „Fällige Paare“ an einem "
                       u"Tag dazunimmt."_s);
    m_neue->setAccessibleDescription(m_neue->toolTip());

    auto *formular = new QFormLayout;
    formular->addRow(u"&Zielbehaltensrate:"_s, m_ziel);
    formular->addRow(u"&Neue Paare pro Tag:"_s, m_neue);

    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(u"Abbruch"_s);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addWidget(knoepfe);
}

double Lernplandialog::ZielBehalten() const
{
    return m_ziel->value() / 100.0;
}

int Lernplandialog::NeueProTag() const
{
    return m_neue->value();
}

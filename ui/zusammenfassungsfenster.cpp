#include "ui/zusammenfassungsfenster.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Zusammenfassungsfenster::Zusammenfassungsfenster(QWidget *eltern, const Durchgangsbericht &bericht,
                                                 const Zahlformat &zahlen, bool fehlerDa)
    : QDialog(eltern)
{
    setObjectName(u"Zusammenfassung"_s);
    setWindowTitle(u"Durchgang beendet"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *spalten = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const QString dauer = Durchgangsbericht::DauerText(bericht.dauerMs);
    const std::pair<QString, QString> zeilen[] = {
        {u"Richtig:"_s, zahlen.AlsText(bericht.richtig)},
        {u"Falsch:"_s, zahlen.AlsText(bericht.falsch)},
        {u"Prozent:"_s, Zahlformat::DeutscheProzent(bericht.Prozent() / 100)},
        {u"Zeit:"_s, dauer},
    };
    for (const auto &[titel, wert] : zeilen) {
        auto *l = new QLabel(wert, this);
        l->setAccessibleName(titel + u' ' + wert);
        l->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        form->addRow(titel, l);
    }
    spalten->addLayout(form);
    m_text = u"Durchgang beendet. %1 richtig, %2 falsch, %3, Zeit %4."_s.arg(
        zahlen.AlsText(bericht.richtig), zahlen.AlsText(bericht.falsch),
        Zahlformat::DeutscheProzent(bericht.Prozent() / 100), dauer);

    auto *titel =
        new QLabel(bericht.falschePaare.isEmpty() ? u"Alle Wortpaare richtig beantwortet."_s
                                                  : u"&Falsch beantwortet:"_s,
                   this);
    spalten->addWidget(titel);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(u"FalschePaare"_s);
    m_liste->setAccessibleName(u"Falsch beantwortete Wortpaare"_s);
    for (const auto &p : bericht.falschePaare)
        m_liste->addItem(u"%1 – %2"_s.arg(p.gegeben, p.loesung));
    if (!bericht.falschePaare.isEmpty()) {
        titel->setBuddy(m_liste);
        m_liste->setCurrentRow(0);
        m_text += u" Falsch beantwortet: %1."_s.arg(bericht.falschePaare.size());
    }
    m_liste->setVisible(!bericht.falschePaare.isEmpty());
    spalten->addWidget(m_liste);

    auto *knoepfe = new QDialogButtonBox(this);
    m_wiederholen = knoepfe->addButton(u"Fehler &wiederholen"_s, QDialogButtonBox::AcceptRole);
    m_wiederholen->setObjectName(u"FehlerWiederholen"_s);
    m_wiederholen->setToolTip(u"Fragt die Fehler in einem neuen Durchgang ab (Eingabetaste)"_s);
    m_wiederholen->setAccessibleDescription(m_wiederholen->toolTip());
    m_wiederholen->setEnabled(fehlerDa);
    m_schliessen = knoepfe->addButton(u"Schließen"_s, QDialogButtonBox::RejectRole);
    m_schliessen->setObjectName(u"Schliessen"_s);
    m_schliessen->setAccessibleDescription(u"Esc"_s);
    spalten->addWidget(knoepfe);
    // One key repeats the mistakes: Enter, wherever the focus is but on "Schließen".
    m_wiederholen->setDefault(fehlerDa);
    m_schliessen->setDefault(!fehlerDa);
    connect(m_wiederholen, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT fehlerWiederholen();
    });
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    setAccessibleDescription(m_text);
    // The result is said with the name of the button that takes the focus first, as the
    // main window says its verdicts, until the focus moves on.
    QPushButton *erster = fehlerDa ? m_wiederholen : m_schliessen;
    erster->setFocus(Qt::OtherFocusReason);
    const QString name = erster->text().remove(u'&');
    erster->setAccessibleName(m_text + u' ' + name);
    connect(qApp, &QApplication::focusChanged, erster, [erster, name](QWidget *alt, QWidget *) {
        if (alt == erster)
            erster->setAccessibleName(name);
    });
}

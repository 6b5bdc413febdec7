/*
 * Dialog for the learning plan: retention target, new pairs per day, hour the day begins, two
 * lists of step minutes, and the weights with buttons to fit or reset them. pruefen checks the
 * step fields as they change and disables OK while one cannot be read. Gewaehlt reads the values
 * back. The buttons only emit signals; the result comes back through AnpassungZeigen.
 */
#include "ui/lernplandialog.h"

#include "einstellungen/einstellungen.h"
#include "trainer/zahlformat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

Lernplandialog::Lernplandialog(const Werte &werte, QWidget *eltern)
    : QDialog(eltern), m_vorher(werte)
{
    const double zielBehalten = werte.zielBehalten;
    const int neueProTag = werte.neueProTag;
    setObjectName(u"Lernplaneinstellungen"_s);
    setWindowTitle(u"Lernplan – Quelvarn"_s);

    m_ziel = new QSpinBox(this);
    m_ziel->setObjectName(u"Zielbehaltensrate"_s);
    // Fractions become whole percent. lround keeps 0.7 × 100, which may come out as 69.999…, at 70
    // instead of 69.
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

    m_tagesbeginn = new QSpinBox(this);
    m_tagesbeginn->setObjectName(u"NeuerTagBeginntUm"_s);
    m_tagesbeginn->setRange(0, 23);
    m_tagesbeginn->setSuffix(u" Uhr"_s);
    m_tagesbeginn->setValue(werte.tagesbeginn);
    m_tagesbeginn->setToolTip(u"Bis zu dieser Stunde zählt die Nacht noch zum Vortag: Was Sie "
                              u"abends lernen, ist am nächsten Morgen fällig."_s);
    m_tagesbeginn->setAccessibleDescription(m_tagesbeginn->toolTip());

    const auto schritte = [this](const char *name, const QList<int> &minuten, const QString &tipp) {
        // The field starts with the step minutes written out as text.
        auto *feld = new QLineEdit(Einstellungen::SchritteText(minuten), this);
        feld->setObjectName(QString::fromUtf8(name));
        feld->setToolTip(tipp);
        feld->setAccessibleDescription(tipp);
        connect(feld, &QLineEdit::textChanged, this, &Lernplandialog::pruefen);
        return feld;
    };
    m_lernschritte = schritte(
        "Lernschritte", werte.lernschritte,
        u"Nach wie vielen Minuten ein neues Wortpaar in derselben Sitzung wiederkommt, durch "
        u"Leerzeichen getrennt, z. B. „1 10“. Leer: gleich nach Tagen."_s);
    m_neulernschritte =
        schritte("Neulernschritte", werte.neulernschritte,
                 u"Nach wie vielen Minuten ein vergessenes Wortpaar wiederkommt, z. B. „10“. Leer: "
                 u"gleich nach Tagen."_s);

    m_gewichte = new QLabel(this);
    m_gewichte->setObjectName(u"Gewichte"_s);
    m_gewichte->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Room for a fit's date and count from the start, so that the dialog keeps its size.
    m_gewichte->setMinimumWidth(m_gewichte->fontMetrics().horizontalAdvance(
        u"angepasst am 00.00.0000 aus 000 000 Antworten"_s));
    m_anpassen = new QPushButton(u"&Anpassen"_s, this);
    m_anpassen->setObjectName(u"Anpassen"_s);
    m_anpassen->setToolTip(u"Passt die Gewichte des Lernplans an Ihre bisherigen Antworten in "
                           u"diesen beiden Sprachen an. Sie gelten nur, wenn sie Ihre Antworten "
                           u"besser vorhersagen."_s);
    // When fitting is not possible, AnpassungZeigen also keeps Zurücksetzen disabled.
    m_anpassen->setEnabled(werte.anpassbar);
    m_zuruecksetzen = new QPushButton(u"Zu&rücksetzen"_s, this);
    m_zuruecksetzen->setObjectName(u"Zuruecksetzen"_s);
    m_zuruecksetzen->setToolTip(u"Geht zu den Standardgewichten zurück."_s);
    for (QPushButton *k : {m_anpassen, m_zuruecksetzen}) {
        // With autoDefault off, Enter still goes to OK while one of these buttons has the focus.
        k->setAutoDefault(false);
        k->setAccessibleDescription(k->toolTip());
    }
    connect(m_anpassen, &QPushButton::clicked, this, &Lernplandialog::anpassenGewuenscht);
    connect(m_zuruecksetzen, &QPushButton::clicked, this, &Lernplandialog::zuruecksetzenGewuenscht);
    auto *gewichte = new QHBoxLayout;
    gewichte->addWidget(m_gewichte, 1);
    gewichte->addWidget(m_anpassen);
    gewichte->addWidget(m_zuruecksetzen);
    // Must come after both buttons exist and m_anpassen's enabled state is set, since
    // AnpassungZeigen reads both.
    AnpassungZeigen(werte.angepasst);

    auto *formular = new QFormLayout;
    formular->addRow(u"&Zielbehaltensrate:"_s, m_ziel);
    formular->addRow(u"&Neue Paare pro Tag:"_s, m_neue);
    formular->addRow(u"Neuer &Tag beginnt um:"_s, m_tagesbeginn);
    formular->addRow(u"&Lernschritte (Minuten):"_s, m_lernschritte);
    formular->addRow(u"Neulern&schritte (Minuten):"_s, m_neulernschritte);
    formular->addRow(u"Gewichte:"_s, gewichte);

    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that pruefen can disable OK.
    m_ok = knoepfe->button(QDialogButtonBox::Ok);
    knoepfe->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(u"Abbruch"_s);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addWidget(knoepfe);
}

void Lernplandialog::pruefen()
{
    // A list that is no list of minutes within a day cannot be taken.
    bool gut = true;
    for (QLineEdit *feld : {m_lernschritte, m_neulernschritte}) {
        const bool lesbar = Einstellungen::SchritteLesen(feld->text()).has_value();
        gut = gut && lesbar;
        QPalette p = feld->palette();
        // Unreadable text turns dark red; readable text takes the dialog's own text colour again,
        // undoing an earlier red.
        p.setColor(QPalette::Text, lesbar ? palette().color(QPalette::Text) : QColor(170, 0, 0));
        feld->setPalette(p);
        // Screen readers get the rule ahead of the usual description while the field is
        // unreadable.
        feld->setAccessibleDescription(
            lesbar ? feld->toolTip()
                   : u"Ungültig: ganze Minuten von 1 bis 1439, durch Leerzeichen getrennt. "_s +
                         feld->toolTip());
    }
    m_ok->setEnabled(gut);
}

Lernplandialog::Werte Lernplandialog::Gewaehlt() const
{
    Werte w;
    // Percent back to a fraction: 85 gives 0.85.
    w.zielBehalten = m_ziel->value() / 100.0;
    w.neueProTag = m_neue->value();
    w.tagesbeginn = m_tagesbeginn->value();
    // Text that cannot be read falls back to the steps the dialog was opened with.
    w.lernschritte =
        Einstellungen::SchritteLesen(m_lernschritte->text()).value_or(m_vorher.lernschritte);
    w.neulernschritte =
        Einstellungen::SchritteLesen(m_neulernschritte->text()).value_or(m_vorher.neulernschritte);
    return w;
}

QString Lernplandialog::GewichteText(const std::optional<Anpassung> &angepasst)
{
    if (!angepasst)
        return u"Standard"_s;
    // Thousands apart by a blank, as German print has it: „2 400“.
    QString anzahl = QString::number(angepasst->antworten);
    // Blanks go in every three digits from the right: "1234567" gets one at 4, then at 1, giving
    // "1 234 567". The digit check keeps "-123" from becoming "- 123".
    for (qsizetype i = anzahl.size() - 3; i > 0 && anzahl[i - 1].isDigit(); i -= 3)
        anzahl.insert(i, u' ');
    return u"angepasst am %1 aus %2 Antworten"_s.arg(
        Zahlformat::DeutschesDatum(angepasst->am.toLocalTime().date()), anzahl);
}

void Lernplandialog::AnpassungZeigen(const std::optional<Anpassung> &angepasst)
{
    // Read before the change, because disabling the focused button moves the focus elsewhere.
    const bool hatteFokus = m_zuruecksetzen->hasFocus();
    m_gewichte->setText(GewichteText(angepasst));
    m_gewichte->setAccessibleName(u"Gewichte: "_s + m_gewichte->text());
    // A reader tabbing to the buttons hears which weights hold now.
    m_anpassen->setAccessibleDescription(m_gewichte->accessibleName() + u". "_s +
                                         m_anpassen->toolTip());
    // Resetting needs fitted weights and, like fitting, needs fitting to be possible.
    m_zuruecksetzen->setEnabled(angepasst.has_value() && m_anpassen->isEnabled());
    // The button that goes is followed by its neighbour, not by the next box in the chain.
    if (hatteFokus && !m_zuruecksetzen->isEnabled() && m_anpassen->isEnabled())
        m_anpassen->setFocus();
}

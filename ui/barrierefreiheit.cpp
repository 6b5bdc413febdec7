#include "ui/barrierefreiheit.h"

#include "ui/befehle.h"
#include "ui/steuerelemente.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The program's own windows are plain widgets, which Qt presents as a filler; a screen
// reader expects a frame, the role a window has. A plain QFrame it presents as a frame.
QAccessibleInterface *EigeneRollen(const QString &klasse, QObject *objekt)
{
    static const QStringList fenster{u"Hauptfenster"_s, u"Wortlistenfenster"_s,
                                     u"Lernstandfenster"_s};
    auto *widget = qobject_cast<QWidget *>(objekt);
    if (widget && widget->isWindow() && fenster.contains(klasse))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // The practice panel says a verdict, a card or a question: text, not a window.
    if (widget && klasse == u"Uebungstafel"_s)
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    // A chart's view is a chart, which its name and description put in words.
    if (widget && klasse == u"QChartView"_s)
        return new QAccessibleWidget(widget, QAccessible::Chart);
    return nullptr;
}

} // namespace

void Barrierefreiheit::FensterrollenEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(EigeneRollen);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

QHash<Steuerelement, QString> Barrierefreiheit::Namen(const Fensterzustand &z)
{
    using S = Steuerelement;
    const QString sprache1 = z.SpracheGenannt(1);
    const QString sprache2 = z.SpracheGenannt(2);
    const bool eins = z.Option1.Value;
    return {
        {S::Text1, u"Gegeben: "_s + (eins ? sprache1 : sprache2)},
        {S::Text2, u"Übersetzung: "_s + (eins ? sprache2 : sprache1)},
        {S::Option1, sprache1 + u" gegeben"_s},
        {S::Option2, sprache2 + u" gegeben"_s},
        {S::Sprache1, u"Sprache 1: "_s + sprache1},
        {S::Sprache2, u"Sprache 2: "_s + sprache2},
        {S::Richtig, u"Richtig: "_s + z.Richtig.Caption},
        {S::Falsch, u"Falsch: "_s + z.Falsch.Caption},
        {S::Prozent, u"Prozent: "_s + z.Prozent.Caption},
        {S::Anzahl, u"Anzahl: "_s + z.Anzahl.Caption.trimmed()},
    };
}

Barrierefreiheit::Barrierefreiheit(QWidget *fenster, const Steuerelemente &elemente)
    : QObject(fenster), m_elemente(elemente)
{
    FensterrollenEinrichten();
    using S = Steuerelement;
    const std::pair<Steuerelement, QString> fest[] = {
        {S::Picture1, u"Quelvarn"_s},       {S::File1, u"Vokabeldateien"_s},
        {S::Name1, u"Dateiname"_s},         {S::Sprachenname1, u"Sprache 1"_s},
        {S::Sprachenname2, u"Sprache 2"_s},
    };
    for (const auto &[element, name] : fest) {
        m_namen.insert(elemente[element], name);
        nameSetzen(elemente[element]);
    }
    for (const auto &b : Befehle::Tabelle())
        if (b.knopf)
            elemente[*b.knopf]->setAccessibleDescription(b.beschreibung);
    // An announcement ends when the focus leaves its control.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *) {
        if (alt && alt == m_ansageZiel)
            ansageBeenden();
    });
}

void Barrierefreiheit::Aktualisieren(const Fensterzustand &z)
{
    const auto namen = Namen(z);
    for (auto it = namen.begin(); it != namen.end(); ++it) {
        QWidget *w = m_elemente[it.key()];
        m_namen.insert(w, it.value());
        nameSetzen(w);
    }
}

void Barrierefreiheit::Benennen(QWidget *w, const QString &name)
{
    m_namen.insert(w, name);
    nameSetzen(w);
}

void Barrierefreiheit::Ansagen(const QString &text, QWidget *ziel)
{
    if (text.isEmpty() || !ziel)
        return;
    if (ziel != m_ansageZiel)
        ansageBeenden();
    m_ansageZiel = ziel;
    m_ansage = text;
    nameSetzen(ziel);
}

void Barrierefreiheit::ansageBeenden()
{
    QPointer<QWidget> alt = m_ansageZiel;
    m_ansageZiel = nullptr;
    m_ansage.clear();
    // The old name comes back once the focus has moved on: a reader still at the control
    // would read the change out before what the next control says.
    if (alt)
        QTimer::singleShot(0, this, [this, alt] {
            if (alt)
                nameSetzen(alt);
        });
}

void Barrierefreiheit::Zurueckhalten(bool halten)
{
    m_halten = halten;
    if (halten)
        return;
    for (const QPointer<QWidget> &w : std::exchange(m_zurueckgehalten, {}))
        if (w)
            nameSetzen(w);
}

void Barrierefreiheit::nameSetzen(QWidget *w)
{
    if (m_halten && w->hasFocus()) {
        if (!m_zurueckgehalten.contains(w))
            m_zurueckgehalten.append(w);
        return;
    }
    // Buttons keep their caption as their name.
    QString name = m_namen.value(w);
    if (w == m_ansageZiel) {
        if (auto *knopf = qobject_cast<QAbstractButton *>(w); knopf && name.isEmpty())
            name = knopf->text();
        const bool satzende = m_ansage.endsWith(u'.') || m_ansage.endsWith(u'!');
        name = m_ansage + (satzende ? u" "_s : u". "_s) + name;
    }
    // Qt reports every call as a change, and a screen reader reads out every change of
    // the focused control's name.
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

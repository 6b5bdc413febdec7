#include "ui/hauptfenster.h"

#include "ui/barrierefreiheit.h"
#include "ui/bausteine/deckenderrahmen.h"
#include "ui/bausteine/einfaerben.h"
#include "ui/bausteine/einpassen.h"
#include "ui/bausteine/einzeilig.h"
#include "ui/bausteine/fokusrahmen.h"
#include "ui/bausteine/kontrast.h"
#include "ui/bausteine/kuerzendebezeichnung.h"
#include "ui/bausteine/kuerzendezeile.h"
#include "ui/bausteine/schriften.h"
#include "ui/bausteine/twips.h"
#include "ui/befehle.h"
#include "ui/steuerelemente.h"
#include "ui/uebungstafel.h"
#include "ui/wortlistenfenster.h"
#include "ui/zusammenfassungsfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QSvgWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Selects the whole text from its end back to its start: typing replaces it, and the
// cursor, and so the view, stays at the beginning of a long word.
void VonVornMarkieren(QLineEdit *feld)
{
    const int laenge = int(feld->text().size());
    feld->setSelection(laenge, -laenge);
}

int Umschaltzustand(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

// A straight line from one point to another, drawn one pixel thick.
class Linie : public QFrame
{
public:
    Linie(QWidget *eltern, int x1, int y1, int x2, int y2) : QFrame(eltern)
    {
        setGeometry(AusTwips(x1), AusTwips(y1), std::max(1, AusTwips(x2 - x1)),
                    std::max(1, AusTwips(y2 - y1)));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
};

} // namespace

Hauptfenster::Hauptfenster(Trainer &trainer, QWidget *parent) : QWidget(parent), m_trainer(trainer)
{
    setObjectName(u"Form1"_s);
    // Every window shows the application's icon, rendered once; main() sets it before the
    // splash, and where no main() did (tests, the screenshot) it is set here.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(u":/quelvarn/quelvarn.svg"_s));
    setFont(Schriften::Standard());
    m_flaeche = new QWidget(this);
    m_flaeche->setObjectName(u"Flaeche"_s);
    m_flaeche->resize(AusTwips(8610), AusTwips(5790));
    aufbauen();
    tabFolgeSetzen();
    for (auto *l : findChildren<QLabel *>()) {
        const bool gebunden = std::any_of(m_bezeichnungen.begin(), m_bezeichnungen.end(),
                                          [l](const auto &paar) { return paar.second == l; });
        if (!gebunden)
            BeschriftungEinpassen(l);
    }
    for (const auto &paar : m_textfelder) {
        EinzeiligMachen(paar.second);
        paar.second->installEventFilter(this);
        // A disabled box may hold the answer the user wants to read.
        paar.second->setPalette(Kontrast::LesbarDeaktiviert(paar.second->palette()));
    }
    // The answer box is disabled only to show the solution, which is to be read as
    // plainly as any text: closed to input, it looks like a read-only box.
    m_text2->setPalette(Kontrast::WieSchreibgeschuetzt(m_text2->palette()));
    new Fokusrahmen(m_elemente[Steuerelement::Picture1]);
    // The menu bar lies above the area, and the window grows by its height.
    m_leiste = new QMenuBar(this);
    m_befehle = new Befehle(
        this, m_leiste, m_elemente, [this](Befehle::Handler h) { Ereignis(h); },
        [this](Befehle::Fensterbefehl b) { Fensterbefehl(b); },
        [this](Steuerelement knopf) { return m_trainer.KlickWirkt(knopf); });
    const int leiste = m_leiste->sizeHint().height();
    m_leiste->setGeometry(0, 0, m_flaeche->width(), leiste);
    m_flaeche->move(0, leiste);
    // Below the area, a line for the schedule: when the pair answered comes again.
    m_statuszeile = new QStatusBar(this);
    m_statuszeile->setObjectName(u"Statuszeile"_s);
    m_statuszeile->setSizeGripEnabled(false);
    m_statuszeile->setAccessibleName(u"Statuszeile"_s);
    // Its height as the style draws it, which a hint before polishing does not know.
    m_statuszeile->ensurePolished();
    const int zeile = m_statuszeile->sizeHint().height();
    m_statuszeile->setGeometry(0, leiste + m_flaeche->height(), m_flaeche->width(), zeile);
    resize(m_flaeche->width(), m_flaeche->height() + leiste + zeile);
    m_zugang = new Barrierefreiheit(this, m_elemente);
    // F10 opens the menu bar, as on the desktop: its first menu, open.
    auto *menueTaste = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menueTaste->setContext(Qt::WindowShortcut);
    connect(menueTaste, &QShortcut::activated, this, [this] {
        if (!m_leiste->actions().isEmpty())
            m_leiste->setActiveAction(m_leiste->actions().constFirst());
    });

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % off
    connect(m_timer1, &QTimer::timeout, this, [this] { Ereignis(&Trainer::Timer1_Timer); });
    // Steps end and learning days begin while the window stands open.
    auto *uhr = new QTimer(this);
    uhr->setObjectName(u"Uhr"_s);
    connect(uhr, &QTimer::timeout, this, &Hauptfenster::UhrSchlagen);
    uhr->start(30 * 1000);
    ModellAnzeigen(false);
}

Hauptfenster::~Hauptfenster()
{
    // The word list goes while this window is whole: an edit it still makes on its way
    // out reaches a window that can read and show the model.
    delete std::exchange(m_wortliste, nullptr);
}

template <typename W> W *Hauptfenster::neu(QWidget *eltern, const char *name, QRect ort)
{
    auto *w = new W(eltern);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(ort);
    return w;
}

template <typename W> W *Hauptfenster::neu(QWidget *eltern, Steuerelement element, QRect ort)
{
    auto *w = new W(eltern);
    m_elemente.Eintragen(element, w);
    w->setGeometry(ort);
    return w;
}

QPushButton *Hauptfenster::knopf(QWidget *eltern, Steuerelement element, const QString &text,
                                 QRect ort, void (Trainer::*handler)())
{
    auto *k = neu<QPushButton>(eltern, element, ort);
    k->setText(text);
    k->setAutoDefault(false);
    k->installEventFilter(this); // Enter presses the focused button
    connect(k, &QPushButton::clicked, this, [this, handler] { Ereignis(handler); });
    return k;
}

QGroupBox *Hauptfenster::rahmen(QWidget *eltern, const char *name, const QString &titel, QRect ort)
{
    auto *r = neu<DeckenderRahmen>(eltern, name, ort);
    r->setTitle(titel);
    return r;
}

QLabel *Hauptfenster::bezeichnung(QWidget *eltern, const char *name, const QString &text, QRect ort)
{
    auto *l = neu<QLabel>(eltern, name, ort);
    l->setText(text);
    return l;
}

QLabel *Hauptfenster::bezeichnung(QWidget *eltern, Steuerelement element, QRect ort)
{
    return neu<QLabel>(eltern, element, ort);
}

void Hauptfenster::aufbauen()
{
    using F = Fensterzustand;
    using T = Trainer;
    const auto T_ = TwipsRechteck;

    // Banner across the top.
    auto *picture1 = neu<QFrame>(m_flaeche, Steuerelement::Picture1, T_(840, 0, 6975, 1095));
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setFocusPolicy(Qt::StrongFocus);
    auto *banner = new QSvgWidget(u":/quelvarn/banner.svg"_s, picture1);
    banner->setGeometry(picture1->contentsRect());
    // The program's one mark, on the free square at the banner's left.
    auto *zeichen = new QSvgWidget(u":/quelvarn/quelvarn.svg"_s, picture1);
    zeichen->setObjectName(u"Zeichen"_s);
    const QRect innen = picture1->contentsRect();
    const int seite = innen.height() - 16;
    zeichen->setGeometry(innen.left() + 8, innen.top() + 8, seite, seite);

    // The commands in the left column.
    using S = Steuerelement;
    const struct
    {
        Steuerelement element;
        QString text;
        int oben;
        Knopf F::*modell;
        void (T::*handler)();
    } befehle[] = {
        {S::Neu, u"Neu"_s, 1320, &F::Neu, &T::Neu_Click},
        {S::Laden, u"Laden"_s, 1680, &F::Laden, &T::Laden_Click},
        {S::Speichern, u"Speichern"_s, 2040, &F::Speichern, &T::Speichern_Click},
        {S::Eingeben, u"Eingabe"_s, 2760, &F::Eingeben, &T::Eingeben_Click},
        {S::Abfragen, u"Abfrage"_s, 3120, &F::Abfragen, &T::Abfragen_Click},
        {S::Automatik, u"Lernen"_s, 3480, &F::Automatik, &T::Automatik_Click},
        {S::Löschen, u"Löschen"_s, 4080, &F::Löschen, &T::Löschen_Click},
        {S::Help, u"Info"_s, 4680, &F::Help, &T::Help_Click},
        {S::Beenden, u"Beenden"_s, 5400, &F::Beenden, &T::Beenden_Click},
    };
    for (const auto &b : befehle)
        m_knoepfe.emplace_back(
            b.modell, knopf(m_flaeche, b.element, b.text, T_(120, b.oben, 1095, 375), b.handler));

    // Main panel.
    auto *haupt = rahmen(m_flaeche, "HauptFrame", {}, T_(1440, 1200, 7095, 4575));
    auto *frage = rahmen(haupt, "Frame", {}, T_(240, 960, 6735, 3255));
    auto *frame1 = rahmen(haupt, "Frame1", {}, T_(240, 120, 5655, 735));
    auto *frame2 = rahmen(haupt, "Frame2", {}, T_(5880, 120, 1095, 735));
    auto *sprachen = rahmen(haupt, "Sprachenframe", {}, T_(0, 0, 7095, 4575));
    sprachen->raise(); // lies above the other three when shown
    m_rahmen.emplace_back(&F::HauptFrame, haupt);
    m_rahmen.emplace_back(&F::Frame, frage);
    m_rahmen.emplace_back(&F::Frame1, frame1);
    m_rahmen.emplace_back(&F::Frame2, frame2);
    m_rahmen.emplace_back(&F::Sprachenframe, sprachen);

    // Language names panel.
    bezeichnung(sprachen, "Label12", u"Geben Sie bitte die Namen der beiden Sprachen ein:"_s,
                T_(1800, 600, 3855, 255));
    new Linie(sprachen, 1800, 840, 5640, 840);
    bezeichnung(sprachen, "Label10", u"Sprache 1 :"_s, T_(960, 1680, 1095, 255));
    auto *name1 = neu<QLineEdit>(sprachen, S::Sprachenname1, T_(2040, 1680, 4095, 285));
    bezeichnung(sprachen, "Label11", u"Sprache 2 :"_s, T_(960, 2400, 975, 255));
    auto *name2 = neu<QLineEdit>(sprachen, S::Sprachenname2, T_(2040, 2400, 4095, 285));
    name1->installEventFilter(this);
    name2->installEventFilter(this);
    m_textfelder.emplace_back(&F::Sprachenname1, name1);
    m_textfelder.emplace_back(&F::Sprachenname2, name2);
    m_knoepfe.emplace_back(
        &F::OK2, knopf(sprachen, S::OK2, u"OK"_s, T_(2640, 3600, 1215, 495), &T::OK2_Click));
    m_knoepfe.emplace_back(&F::Abbruch2, knopf(sprachen, S::Abbruch2, u"Abbruch"_s,
                                               T_(4200, 3600, 1215, 495), &T::Abbruch2_Click));

    // Question area.
    bezeichnung(frage, "Label1", u"Gegeben:"_s, T_(120, 240, 1095, 255));
    auto *text1 = neu<QLineEdit>(frage, S::Text1, T_(120, 480, 6495, 735));
    auto *wertung = rahmen(frage, "WertungsFrame", {}, T_(120, 1320, 6495, 735));
    auto *eingabe = rahmen(frage, "EingabeFrame", {}, T_(120, 1320, 6495, 735));
    bezeichnung(frage, "Label2", u"Übersetzung:"_s, T_(120, 2160, 975, 255));
    m_text2 = neu<QLineEdit>(frage, S::Text2, T_(120, 2400, 6495, 735));
    m_text2->installEventFilter(this);
    text1->installEventFilter(this);
    m_textfelder.emplace_back(&F::Text1, text1);
    m_textfelder.emplace_back(&F::Text2, m_text2);
    m_rahmen.emplace_back(&F::WertungsFrame, wertung);
    m_rahmen.emplace_back(&F::EingabeFrame, eingabe);

    // Score panel.
    const QColor gruen(0, 128, 0), rot(255, 0, 0), blau(0, 0, 255);
    m_knoepfe.emplace_back(&F::Prüfen, knopf(wertung, S::Prüfen, u"Prüfen"_s,
                                             T_(240, 240, 855, 375), &T::Prüfen_Click));
    Einfaerben(bezeichnung(wertung, "Label3", u"Richtig:"_s, T_(1680, 120, 615, 255)), gruen);
    auto *richtig = bezeichnung(wertung, S::Richtig, T_(2640, 120, 1215, 255));
    Einfaerben(richtig, gruen);
    Einfaerben(bezeichnung(wertung, "Label5", u"Falsch:"_s, T_(1680, 360, 615, 255)), rot);
    auto *falsch = bezeichnung(wertung, S::Falsch, T_(2640, 360, 1215, 255));
    Einfaerben(falsch, rot);
    auto *prozent = bezeichnung(wertung, S::Prozent, T_(3960, 240, 735, 255));
    Einfaerben(prozent, blau);
    Einfaerben(bezeichnung(wertung, "Label7", u"%"_s, T_(4680, 240, 135, 255)), blau);
    m_knoepfe.emplace_back(&F::Command1, knopf(wertung, S::Command1, u"Auflösen"_s,
                                               T_(5400, 240, 855, 375), &T::Command1_Click));
    m_bezeichnungen.emplace_back(&F::Richtig, richtig);
    m_bezeichnungen.emplace_back(&F::Falsch, falsch);
    m_bezeichnungen.emplace_back(&F::Prozent, prozent);

    // Input panel.
    m_knoepfe.emplace_back(&F::Übernehmen, knopf(eingabe, S::Übernehmen, u"Übernehmen"_s,
                                                 T_(840, 240, 1215, 375), &T::Übernehmen_Click));
    bezeichnung(eingabe, "Label6", u"Eingabemodus"_s, T_(2640, 360, 1215, 255));
    m_knoepfe.emplace_back(&F::Abbruch, knopf(eingabe, S::Abbruch, u"Abbruch"_s,
                                              T_(4320, 240, 1215, 375), &T::Abbruch_Click));

    // Languages and direction.
    auto *sprache1 = neu<KuerzendeBezeichnung>(frame1, S::Sprache1, T_(120, 240, 2175, 255));
    new Linie(frame1, 2400, 360, 2760, 360);
    auto *sprache2 = neu<KuerzendeBezeichnung>(frame1, S::Sprache2, T_(2880, 240, 2655, 255));
    for (QLabel *l : {sprache1, sprache2}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFont(Schriften::Fett975());
    }
    m_option1 = neu<QRadioButton>(frame1, S::Option1, T_(1080, 480, 255, 195));
    m_option2 = neu<QRadioButton>(frame1, S::Option2, T_(4080, 480, 255, 195));
    m_option1->setText(u"Option1"_s);
    m_option2->setText(u"Option2"_s);
    // An option button's click is its becoming selected, by mouse or by arrow key;
    // clicking the selected one again changes nothing.
    connect(m_option1, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            Ereignis(&T::Option1_Click);
    });
    connect(m_option2, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            Ereignis(&T::Option2_Click);
    });
    m_bezeichnungen.emplace_back(&F::Sprache1, sprache1);
    m_bezeichnungen.emplace_back(&F::Sprache2, sprache2);

    // Pair count.
    bezeichnung(frame2, "Label4", u"Anzahl"_s, T_(120, 120, 735, 255))
        ->setFont(Schriften::Fett975());
    auto *anzahl = bezeichnung(frame2, S::Anzahl, T_(120, 360, 735, 255));
    anzahl->setFont(Schriften::Fett975());
    anzahl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_bezeichnungen.emplace_back(&F::Anzahl, anzahl);

    // File panel.
    auto *lade =
        rahmen(m_flaeche, "LadeFrame", u"Bitte Datei auswählen."_s, T_(1680, 1200, 6855, 4455));
    m_file1 = neu<QListWidget>(lade, S::File1, T_(360, 480, 2535, 3600));
    // A long name ends in "…" within the list's width; its tooltip is the whole name.
    m_file1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_file1->setTextElideMode(Qt::ElideRight);
    m_file1->setItemDelegate(new KuerzendeZeile(m_file1));
    m_file1->installEventFilter(this);
    // A file is chosen when it is selected, by key or by mouse. The list's focus alone
    // only points at one: tabbing through the list must not replace a typed name.
    connect(m_file1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_zeigt && m_file1->currentItem() && m_file1->currentItem()->isSelected())
            Ereignis(&T::File1_Click);
    });
    connect(m_file1, &QListWidget::itemClicked, this, [this] { Ereignis(&T::File1_Click); });
    connect(m_file1, &QListWidget::itemDoubleClicked, this,
            [this] { Ereignis(&T::File1_DblClick); });
    auto *namen = rahmen(lade, "NamenFrame", u"Dateiname:"_s, T_(3360, 360, 3255, 735));
    m_name1 = neu<QLineEdit>(namen, S::Name1, T_(120, 360, 3015, 285));
    m_name1->installEventFilter(this);
    m_knoepfe.emplace_back(
        &F::Datei, knopf(lade, S::Datei, u"OK"_s, T_(4440, 1680, 1335, 495), &T::Datei_Click));
    m_knoepfe.emplace_back(&F::Abruch, knopf(lade, S::Abruch, u"Abbruch"_s,
                                             T_(4440, 2760, 1335, 495), &T::Abruch_Click));
    m_textfelder.emplace_back(&F::Name1, m_name1);
    m_rahmen.emplace_back(&F::LadeFrame, lade);
    m_rahmen.emplace_back(&F::NamenFrame, namen);
}

Uebungstafel *Hauptfenster::tafel()
{
    // Made when a way of asking first needs it, so that the quiz as it always was costs
    // nothing more. It lies over the answer box and its label while it shows.
    if (!m_tafel) {
        m_tafel = new Uebungstafel(
            m_text2->parentWidget(),
            [this](const std::function<void(Trainer &)> &h) { Ereignis(h); },
            [this](QWidget *w, const QString &name) { m_zugang->Benennen(w, name); });
        m_tafel->setGeometry(TwipsRechteck(120, 2160, 6495, 975));
    }
    return m_tafel;
}

void Hauptfenster::tabFolgeSetzen()
{
    using S = Steuerelement;
    const Steuerelement folge[] = {
        S::Neu,     S::Text1,         S::Text2,         S::Prüfen,  S::Abfragen, S::Speichern,
        S::Laden,   S::Automatik,     S::Beenden,       S::Help,    S::Eingeben, S::Picture1,
        S::Option1, S::Option2,       S::Übernehmen,    S::Abbruch, S::Command1, S::Abbruch2,
        S::OK2,     S::Sprachenname2, S::Sprachenname1, S::Name1,   S::Abruch,   S::Datei,
        S::File1,   S::Löschen};
    for (size_t i = 1; i < std::size(folge); ++i)
        setTabOrder(m_elemente[folge[i - 1]], m_elemente[folge[i]]);
    // Labels, frames and lines take no focus.
    for (auto *l : findChildren<QLabel *>())
        l->setFocusPolicy(Qt::NoFocus);
}

void Hauptfenster::UhrSchlagen()
{
    // The next tick comes soon enough: none waits for a box to close. Only the menu's
    // count can change: it is shown alone, so that no focus moves and nothing is said
    // while the learner works.
    if (m_handler > 0 || m_zeigt || QApplication::activeModalWidget())
        return;
    m_trainer.Uhr_Timer();
    if (m_befehle)
        m_befehle->Aktualisieren(m_trainer.Zustand());
}

void Hauptfenster::EreignisWennFrei(const std::function<void(Trainer &)> &handler)
{
    if (m_handler > 0 || m_zeigt || QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, [this, handler] { EreignisWennFrei(handler); });
        return;
    }
    Ereignis(handler);
}

void Hauptfenster::Ereignis(const std::function<void(Trainer &)> &handler)
{
    if (m_zeigt)
        return;
    auto &z = m_trainer.Zustand();
    z.Fokus.reset();
    z.Ansage.clear();
    z.Feld.fokus = false;
    z.Zusammenfassung.reset();
    EingabenUebernehmen();
    ++m_handler;
    handler(m_trainer);
    --m_handler;
    const std::optional<Steuerelement> fokus = std::exchange(z.Fokus, std::nullopt);
    const QString ansage = std::exchange(z.Ansage, {});
    const bool aufTafel = std::exchange(z.Feld.fokus, false);
    const std::optional<Durchgangsbericht> bericht = std::exchange(z.Zusammenfassung, {});
    QWidget *ziel = aufTafel && z.Feld.art != Uebungsfeld::Art::Keines
                        ? tafel()->Fokusziel(z.Feld)
                        : (fokus ? m_elemente[*fokus] : nullptr);
    // Where the focus ends already shows, it goes there first: a control that the model
    // renames or hides while it has the focus would be read out on the way. Not so the
    // panel's buttons, which the model names anew: they take it once they are named.
    const bool umbenannt = m_tafel && ziel != m_tafel && m_tafel->isAncestorOf(ziel);
    if (isActiveWindow() && ziel && !umbenannt && ziel->isVisibleTo(this) && ziel->isEnabled()) {
        m_zugang->Ansagen(ansage, ziel);
        if (!ziel->hasFocus())
            ziel->setFocus(Qt::OtherFocusReason);
    }
    {
        QScopedValueRollback folgt(m_fokusFolgt, true);
        m_zugang->Zurueckhalten(true);
        ModellAnzeigen();
    }
    FokusSetzen(ziel, ansage);
    m_zugang->Zurueckhalten(false);
    if (bericht)
        ZusammenfassungZeigen(*bericht);
}

void Hauptfenster::ZusammenfassungZeigen(const Durchgangsbericht &bericht)
{
    if (m_zusammenfassung)
        m_zusammenfassung->close();
    m_zusammenfassung = new Zusammenfassungsfenster(this, bericht, m_trainer.Zahlen(),
                                                    !m_trainer.AktuelleUebung().Fehler().empty());
    // Closed, it gives the focus back to "Abfrage", which begins the next round; its
    // "Fehler wiederholen" moves it on to the first question.
    connect(m_zusammenfassung, &QDialog::finished, this, [this] {
        activateWindow();
        if (QWidget *abfrage = m_elemente[Steuerelement::Abfragen]; abfrage->isVisibleTo(this))
            abfrage->setFocus(Qt::OtherFocusReason);
    });
    connect(m_zusammenfassung, &Zusammenfassungsfenster::fehlerWiederholen, this,
            [this] { Ereignis(&Trainer::DurchgangFehlerWiederholen_Click); });
    m_zusammenfassung->open();
}

void Hauptfenster::FokusSetzen(QWidget *ziel, QString ansage)
{
    // A command given in the word list, such as undo, is said where the learner is.
    if (m_wortliste && m_wortliste->isActiveWindow() && !ansage.isEmpty())
        m_wortliste->Ansagen(std::exchange(ansage, {}));
    if (!ziel || !ziel->isVisibleTo(this) || !ziel->isEnabled())
        ziel = Ausweichziel();
    if (!ziel)
        return;
    // The announcement stands in the name before the focus arrives, so that the one
    // focus event says it; where the focus already is, the change of name says it.
    m_zugang->Ansagen(ansage, ziel);
    if (!ziel->hasFocus())
        ziel->setFocus(Qt::OtherFocusReason);
    // Typing replaces what the box holds, a wrong answer for one.
    if (auto *feld = qobject_cast<QLineEdit *>(ziel))
        VonVornMarkieren(feld);
}

QWidget *Hauptfenster::Ausweichziel() const
{
    QWidget *fokus = focusWidget();
    const auto kannFokus = [this](const QWidget *w) {
        return w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    if (!fokus || kannFokus(fokus))
        return fokus;
    // From the question, to where the work goes on: the answer box, else the command
    // that asks.
    const bool ausDerFrage =
        fokus == m_text2 || (m_tafel && (fokus == m_tafel || m_tafel->isAncestorOf(fokus)));
    for (auto element : {Steuerelement::Text2, Steuerelement::Abfragen})
        if (ausDerFrage && kannFokus(m_elemente[element]))
            return m_elemente[element];
    // Else the next control along the window's order, as Tab would go.
    for (QWidget *w = fokus->nextInFocusChain(); w && w != fokus; w = w->nextInFocusChain())
        if (w->window() == this && kannFokus(w))
            return w;
    return nullptr;
}

void Hauptfenster::FokusRetten()
{
    // Kept on a control that went while the model was shown, the focus moves on once.
    QWidget *ziel = Ausweichziel();
    if (ziel && !ziel->hasFocus())
        ziel->setFocus(Qt::OtherFocusReason);
}

void Hauptfenster::EingabenUebernehmen()
{
    auto &z = m_trainer.Zustand();
    for (const auto &[feld, w] : m_textfelder)
        (z.*feld).Text = w->text();
    z.RichtungWaehlen(m_option1->isChecked());
    if (m_file1->count() == z.File1.Eintraege.size())
        z.File1.ListIndex = m_file1->currentRow();
    // A word being typed in the word list counts too, before anything asks whether the
    // vocabulary is saved; its own edit reads the boxes again.
    if (m_wortliste && !m_listeSchliesst) {
        QScopedValueRollback schliesst(m_listeSchliesst, true);
        m_wortliste->BearbeitungAbschliessen();
    }
}

void Hauptfenster::ModellAnzeigen(bool mitFenster)
{
    const auto &z = m_trainer.Zustand();
    m_zeigt = true;
    for (const auto &[feld, w] : m_textfelder) {
        // Setting an unchanged text would move the cursor.
        if (w->text() != (z.*feld).Text) {
            w->setText((z.*feld).Text);
            w->setCursorPosition(0); // a long word shows its beginning
        }
        w->setEnabled((z.*feld).Enabled);
    }
    if (m_tafel || z.Feld.art != Uebungsfeld::Art::Keines)
        tafel()->Zeigen(z.Feld);
    // Under the panel the answer box takes no focus.
    m_text2->setVisible(z.Feld.art == Uebungsfeld::Art::Keines);
    for (const auto &[feld, w] : m_bezeichnungen)
        w->setText((z.*feld).Caption);
    if (m_statuszeile->currentMessage() != z.Lernhinweis)
        m_statuszeile->showMessage(z.Lernhinweis);
    for (const auto &[feld, w] : m_knoepfe) {
        w->setVisible((z.*feld).Visible);
        w->setEnabled((z.*feld).Enabled);
    }
    // A frame that lies over a shown sibling is hidden behind it: its controls take
    // neither focus nor input then.
    for (const auto &[feld, w] : m_rahmen) {
        bool verdeckt = false;
        for (const auto &[oben, r] : m_rahmen) {
            const auto *deckend = qobject_cast<const DeckenderRahmen *>(r);
            verdeckt = verdeckt || ((z.*oben).Visible && deckend && deckend->Ueberdeckt(w));
        }
        w->setVisible((z.*feld).Visible && !verdeckt);
        auto *gruppe = qobject_cast<QGroupBox *>(w);
        if (gruppe && (z.*feld).Titel && gruppe->title() != *(z.*feld).Titel)
            gruppe->setTitle(*(z.*feld).Titel);
        if (w->toolTip() != (z.*feld).ToolTip) {
            w->setToolTip((z.*feld).ToolTip);
            w->setAccessibleDescription((z.*feld).ToolTip);
        }
    }
    m_option1->setChecked(z.Option1.Value);
    m_option2->setChecked(z.Option2.Value);

    bool gleich = m_file1->count() == z.File1.Eintraege.size();
    for (int i = 0; gleich && i < m_file1->count(); ++i)
        gleich = m_file1->item(i)->text() == z.File1.Eintraege.at(i);
    if (!gleich) {
        m_file1->clear();
        m_file1->addItems(z.File1.Eintraege);
    }
    if (m_file1->currentRow() != z.File1.ListIndex)
        m_file1->setCurrentRow(z.File1.ListIndex);

    // Setting the interval of a running QTimer may restart its count.
    if (m_timer1->interval() != z.Timer1.Interval)
        m_timer1->setInterval(z.Timer1.Interval);
    if (z.Timer1.Enabled && !m_timer1->isActive())
        m_timer1->start();
    else if (!z.Timer1.Enabled)
        m_timer1->stop();

    // The mark of unsaved changes also on a vocabulary without a file: Qt shows the "*"
    // where the title has its place, and nothing while there is nothing to save.
    const QString titel =
        z.Form1.Caption.contains(u"[*]"_s) ? z.Form1.Caption : z.Form1.Caption + u"[*]"_s;
    if (windowTitle() != titel)
        setWindowTitle(titel);
    setWindowModified(z.Form1.Modified);
    if (mitFenster)
        setVisible(z.Form1.Visible);
    if (m_zugang)
        m_zugang->Aktualisieren(z);
    if (m_befehle)
        m_befehle->Aktualisieren(z);
    m_zeigt = false;
    if (!m_fokusFolgt)
        FokusRetten();
    Q_EMIT modellGezeigt();
}

void Hauptfenster::Ansagen(const QString &text)
{
    // Only through this window's controls, whose names the announcement goes back to.
    if (QWidget *ziel = focusWidget(); ziel && ziel->window() == this)
        m_zugang->Ansagen(text, ziel);
}

void Hauptfenster::Fensterbefehl(Befehle::Fensterbefehl befehl)
{
    if (befehl != Befehle::Fensterbefehl::Wortliste)
        return;
    // One list at a time, made when it is first asked for.
    if (!m_wortliste) {
        m_wortliste = new Wortlistenfenster(*this, m_trainer);
        m_wortliste->LernplanSetzen(m_trainer.AktuellerLernplan());
        // The main window's keys for files, the end, undoing and the help work there too.
        m_wortliste->addActions(m_befehle->WortlistenEintraege());
    }
    m_wortliste->Zeigen();
}

bool Hauptfenster::focusNextPrevChild(bool next)
{
    // A control that hides or is disabled while the model is shown would hand the focus
    // along the order, through controls about to hide, each heard by a screen reader: it
    // keeps it until the model is whole and the focus goes where the work goes on.
    if (m_zeigt)
        return true;
    // In the names panel Tab goes round its own controls, so that the second name is
    // typed where it belongs; elsewhere the window's order holds.
    using S = Steuerelement;
    const std::array<QWidget *, 4> panel{m_elemente[S::Sprachenname1], m_elemente[S::Sprachenname2],
                                         m_elemente[S::OK2], m_elemente[S::Abbruch2]};
    const auto hier = std::find(panel.begin(), panel.end(), focusWidget());
    if (hier == panel.end() || !(*hier)->isVisible())
        return QWidget::focusNextPrevChild(next);
    const auto nummer = hier - panel.begin();
    const auto naechste = (nummer + (next ? 1 : int(panel.size()) - 1)) % int(panel.size());
    panel.at(size_t(naechste))->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Hauptfenster::changeEvent(QEvent *ereignis)
{
    QWidget::changeEvent(ereignis);
    // Back from the word list or another window, the focus returns to the question: it
    // says the question again, which a reader heard long ago. The window is told before
    // the focus event is sent, so that event carries it.
    if (ereignis->type() != QEvent::ActivationChange || !isActiveWindow() || m_handler > 0 ||
        m_zeigt || QApplication::activeModalWidget())
        return;
    QWidget *fokus = focusWidget();
    if (fokus && (fokus == m_text2 || fokus == m_tafel))
        m_zugang->Ansagen(m_trainer.Frage(), fokus);
}

void Hauptfenster::resizeEvent(QResizeEvent *ereignis)
{
    if (m_leiste)
        m_leiste->resize(width(), m_leiste->height());
    if (m_statuszeile)
        m_statuszeile->setGeometry(0, height() - m_statuszeile->height(), width(),
                                   m_statuszeile->height());
    QWidget::resizeEvent(ereignis);
}

void Hauptfenster::closeEvent(QCloseEvent *ereignis)
{
    // The close box and the window manager ask the trainer first; the program's own
    // close, after "Beenden", has asked already.
    if (ereignis->spontaneous()) {
        bool abbrechen = false;
        Ereignis([&abbrechen](Trainer &t) { t.Form_QueryUnload(abbrechen); });
        if (abbrechen) {
            ereignis->ignore();
            return;
        }
    }
    QWidget::closeEvent(ereignis);
}

bool Hauptfenster::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // A release elsewhere is not seen here.
    if (objekt == m_text2 && ereignis->type() == QEvent::FocusOut)
        m_enterGedrueckt = false;
    // A box undoes its own typing; with none, the vocabulary's history takes the key.
    if (ereignis->type() == QEvent::ShortcutOverride) {
        const auto *feld = qobject_cast<QLineEdit *>(objekt);
        if (feld && Befehle::VerlaufstasteVerteilen(feld, static_cast<QKeyEvent *>(ereignis)))
            return true;
    }
    if (ereignis->type() == QEvent::FocusIn) {
        // A box that Tab enters selects its whole text with the cursor at its end, so
        // that a long word shows its end. Selected from its end back to its start, the
        // box keeps that selection and shows the word's beginning.
        const auto grund = static_cast<QFocusEvent *>(ereignis)->reason();
        auto *feld = qobject_cast<QLineEdit *>(objekt);
        if (feld && !feld->hasSelectedText() &&
            (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
             grund == Qt::ShortcutFocusReason))
            VonVornMarkieren(feld);
        return QWidget::eventFilter(objekt, ereignis);
    }
    if (objekt == m_text2 && ereignis->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
            !taste->isAutoRepeat())
            m_enterGedrueckt = false;
    }
    if (ereignis->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, ereignis);
    const auto *taste = static_cast<QKeyEvent *>(ereignis);
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (auto *knopf = qobject_cast<QPushButton *>(objekt)) {
        // Enter presses the button that has the focus, though no button is the window's
        // default: after "Auflösen" Enter on "Abfrage" asks the next pair. Ctrl+Enter
        // stays the window's key.
        const auto mods = taste->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::NoModifier && !taste->isAutoRepeat()) {
            knopf->click();
            return true;
        }
    } else if (objekt == m_file1) {
        // Enter on the file the list points at chooses it and is the panel's "OK".
        if (enter && m_file1->currentItem()) {
            m_file1->currentItem()->setSelected(true);
            Ereignis(&Trainer::Datei_Click);
            return true;
        }
    } else if (objekt == m_elemente[Steuerelement::Sprachenname1] ||
               objekt == m_elemente[Steuerelement::Sprachenname2]) {
        if (enter) {
            Ereignis(&Trainer::OK2_Click);
            return true;
        }
    } else if (objekt == m_elemente[Steuerelement::Text1]) {
        if (enter && !taste->isAutoRepeat()) {
            Ereignis([](Trainer &t) { t.Text1_KeyDown(Trainer::TasteEnter, 0); });
            return true;
        }
    } else if (objekt == m_text2) {
        // Only Enter does something here. A held Enter repeats; only a press is an
        // answer, or the repeats would score the empty box after a right answer again
        // and again. Some X servers send the repeats as presses without a release
        // between, which Qt does not mark: the key is then still down.
        if (enter) {
            const bool wiederholt = taste->isAutoRepeat() || m_enterGedrueckt;
            if (!wiederholt) {
                m_enterGedrueckt = true;
                const int shift = Umschaltzustand(taste->modifiers());
                Ereignis([shift](Trainer &t) { t.Text2_KeyDown(Trainer::TasteEnter, shift); });
            }
        }
    } else if (objekt == m_name1) {
        // The character reaches the handler before it enters the box.
        if (enter) {
            Ereignis([](Trainer &t) { t.Name1_KeyPress(Trainer::TasteEnter); });
        } else if (!taste->text().isEmpty()) {
            // Any other character only makes the file name follow the box, which shows
            // nothing: the model need not be shown again.
            m_trainer.Zustand().Name1.Text = m_name1->text();
            m_trainer.Name1_KeyPress(taste->text().at(0).unicode());
        }
    }
    return false;
}

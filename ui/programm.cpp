#include "ui/programm.h"

#include "ui/bildschirmleser.h"

#include "ui/bausteine/dateidialog.h"
#include "ui/gewichtsanpassung.h"
#include "ui/hauptfenster.h"
#include "ui/hilfefenster.h"
#include "ui/lernplandialog.h"
#include "ui/lernstandanzeige.h"
#include "ui/splashfenster.h"
#include "ui/vorlesesteuerung.h"

#include "lernstand/lernspeicher.h"
#include "lernstand/lernstandmeldungen.h"
#include "lernstand/lernstatistik.h"
#include "lernstand/lernverlaufcsv.h"
#include "lernstand/optimierer.h"
#include "sprache/vorleser.h"
#include "trainer/zahlformat.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

Programm::Programm(const QString &ordner, Meldungsdienst *meldungen, Zufallsquelle *zufall,
                   QSettings *einstellungen, Sprecher *sprecher)
    : m_meldungen(meldungen ? *meldungen : m_boxen),
      m_trainer(ordner, m_meldungen, zufall ? *zufall : m_zufall, this),
      m_einstellungen(einstellungen),
      m_vorleser(std::make_unique<Vorleser>(m_trainer.AktuelleUebung(), sprecher, einstellungen))
{
    // A screen reader runs when the desktop says so; Qt's accessibility is active
    // whenever the accessibility bus is up, with a reader or without.
    m_vorleser->BildschirmleserPruefen([] { return Bildschirmleser::Laeuft(); });
    m_trainer.VergleichSetzen(m_einstellungen.Regeln().schreibung,
                              m_einstellungen.Regeln().leerzeichen);
    m_trainer.OptionenSetzen(m_einstellungen.Optionen());
    // Each option is kept as soon as it changes.
    QObject::connect(&m_trainer.AktuelleUebung(), &Uebung::optionenGeaendert,
                     &m_trainer.AktuelleUebung(),
                     [this](const Abfrageoptionen &o) { m_einstellungen.OptionenSetzen(o); });
    QObject::connect(&m_trainer.AktuelleUebung(), &Uebung::regelnGeaendert,
                     &m_trainer.AktuelleUebung(),
                     [this](const Vergleichsregeln &r) { m_einstellungen.RegelnSetzen(r); });
}

Programm::~Programm() = default;

void Programm::LernstandOeffnen(const QString &pfad, Lernspeicher::Pruefung pruefung)
{
    m_speicher = std::make_unique<Lernspeicher>(pfad);
    // While another program holds the store the window goes on drawing; what the learner
    // types waits until the store answers.
    m_speicher->WartenSetzen(
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50); });
    if (m_speicher->Oeffnen(pruefung) && pruefung == Lernspeicher::Pruefung::Seiten)
        m_einstellungen.LernstandGeprueftSetzen(QFileInfo(pfad).size());
    m_startmeldung = m_lernstandmeldungen.Start(*m_speicher);
    m_lernplan = std::make_unique<Lernplan>(m_trainer.Dokument(), m_trainer.AktuelleUebung(),
                                            m_speicher.get());
    m_lernplan->ZielSetzen(m_einstellungen.Ziel());
    Planparameter parameter;
    parameter.tagesbeginn = m_einstellungen.Tagesbeginn();
    parameter.lernschritte = m_einstellungen.Lernschritte();
    parameter.neulernschritte = m_einstellungen.Neulernschritte();
    m_lernplan->ParameterSetzen(parameter);
    m_trainer.LernplanSetzen(m_lernplan.get());
    m_trainer.NeueProTagSetzen(m_einstellungen.NeueProTag());
    // The due pairs, chosen at the last start, are chosen again; each choice is kept.
    if (m_einstellungen.FaelligePaare() && !m_trainer.AktuelleUebung().FaelligModus())
        m_trainer.FaelligePaare_Click();
    QObject::connect(
        &m_trainer.AktuelleUebung(), &Uebung::modusGeaendert, m_lernplan.get(),
        [this] { m_einstellungen.FaelligePaareSetzen(m_trainer.AktuelleUebung().FaelligModus()); });
    // Each write that fails is said, once for each cause until a write succeeds again;
    // practice goes on.
    const auto sagen = [this](const QString &ursache, bool antwort) {
        // Damage met on the way is looked for at the next start, which moves it aside.
        if (m_speicher->Art() == Lernspeicher::Fehlerart::Beschaedigt)
            m_einstellungen.LernstandGeprueftSetzen(-1);
        if (const QString text = m_lernstandmeldungen.Fehlgeschlagen(ursache, antwort);
            !text.isEmpty())
            m_meldungen.Hinweis(text);
    };
    QObject::connect(m_lernplan.get(), &Lernplan::antwortNichtGespeichert, m_lernplan.get(),
                     [sagen](const QString &ursache) { sagen(ursache, true); });
    QObject::connect(m_lernplan.get(), &Lernplan::speicherFehler, m_lernplan.get(),
                     [sagen](const QString &ursache) { sagen(ursache, false); });
    QObject::connect(m_lernplan.get(), &Lernplan::antwortGespeichert, m_lernplan.get(),
                     [this] { m_lernstandmeldungen.Gelungen(); });
    // Asked once the load has been shown, as a handler of its own.
    QObject::connect(
        m_lernplan.get(), &Lernplan::lernstandUnterAnderenNamen, m_lernplan.get(),
        [this](const QString &sprache1, const QString &sprache2) {
            if (m_haupt)
                m_haupt->EreignisWennFrei([sprache1, sprache2](Trainer &t) {
                    t.LernstandUebernehmenFragen(sprache1, sprache2);
                });
            else
                m_trainer.LernstandUebernehmenFragen(sprache1, sprache2);
        },
        Qt::QueuedConnection);
    // The progress window, while open, follows each answer.
    QObject::connect(m_lernplan.get(), &Lernplan::bewertet, m_lernplan.get(),
                     [this] { lernstandAnzeigen(true); });
    QObject::connect(m_lernplan.get(), &Lernplan::gelesen, m_lernplan.get(),
                     [this] { lernstandAnzeigen(true); });
    if (!m_haupt)
        return;
    // Opened once the window is built: its entries of the schedule act from now on, and
    // what the store says is said over the window, unless the splash still will.
    using F = Befehle::Fensterbefehl;
    for (const F befehl : {F::Lernstand, F::Lernplan, F::Lernverlauf})
        m_haupt->Befehlstabelle()->Eintrag(befehl)->setEnabled(true);
    m_haupt->ModellAnzeigen();
    if (!m_splash && !m_startmeldung.isEmpty())
        QTimer::singleShot(0, m_haupt.get(), [this, text = std::exchange(m_startmeldung, {})] {
            m_meldungen.Hinweis(text);
        });
}

void Programm::seitenPruefen()
{
    if (!m_speicher || !m_speicher->Offen() || m_speicher->NurLesen())
        return;
    // Not while a box waits for the learner: again a little later.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(5000, m_haupt.get(), [this] { seitenPruefen(); });
        return;
    }
    const qint64 groesse = QFileInfo(m_speicher->Pfad()).size();
    if (groesse <= m_einstellungen.LernstandGeprueft())
        return;
    if (m_speicher->Pruefen()) {
        m_einstellungen.LernstandGeprueftSetzen(groesse);
    } else if (m_speicher->Art() == Lernspeicher::Fehlerart::Beschaedigt) {
        m_einstellungen.LernstandGeprueftSetzen(-1);
        if (const QString text = m_lernstandmeldungen.Fehlgeschlagen(m_speicher->Fehler(), false);
            !text.isEmpty())
            m_meldungen.Hinweis(text);
    }
}

void Programm::lernstandZeigen()
{
    lernstandAnzeigen(false);
}

void Programm::lernstandAnzeigen(bool nurAktualisieren)
{
    if (!m_lernplan || !m_haupt)
        return;
    if (nurAktualisieren && (!m_lernstand || !m_lernstand->isVisible()))
        return;
    if (!m_lernstand) {
        QString fehler;
        m_lernstand = Lernstandbild::Laden(*m_haupt, fehler);
        if (!m_lernstand) {
            m_meldungen.Hinweis(u"Der Lernstand kann nicht gezeigt werden: %1"_s.arg(fehler));
            return;
        }
    }
    const Richtung r = m_trainer.AktuelleUebung().AktuelleRichtung();
    const Vokabeldokument &d = m_trainer.Dokument();
    const int gegeben = m_trainer.AktuelleUebung().GegebeneSpalte();
    const Lernstatistik statistik = Lernstatistik::Berechnen(
        *m_lernplan, m_lernplan->Protokoll(m_lernplan->Jetzt().addDays(-31)), r);
    if (nurAktualisieren)
        m_lernstand->Aktualisieren(statistik, d.Sprache(gegeben), d.Sprache(1 - gegeben));
    else
        m_lernstand->Zeigen(statistik, d.Sprache(gegeben), d.Sprache(1 - gegeben));
}

void Programm::lernplanEinstellen()
{
    if (!m_lernplan || !m_haupt)
        return;
    const Planparameter &p = m_lernplan->Parameter();
    const bool anpassbar = m_speicher && m_speicher->Offen() && !m_speicher->NurLesen() &&
                           m_trainer.Dokument().HatSprachen();
    Lernplandialog dialog({m_lernplan->Ziel(), m_trainer.NeueProTag(), p.tagesbeginn,
                           p.lernschritte, p.neulernschritte, m_lernplan->Angepasst(), anpassbar},
                          m_haupt.get());
    QObject::connect(&dialog, &Lernplandialog::anpassenGewuenscht, &dialog,
                     [this, &dialog] { gewichteAnpassen(dialog); });
    QObject::connect(&dialog, &Lernplandialog::zuruecksetzenGewuenscht, &dialog, [this, &dialog] {
        if (m_lernplan->AnpassungSetzen(std::nullopt)) {
            dialog.AnpassungZeigen(std::nullopt);
            m_haupt->ModellAnzeigen();
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Lernplandialog::Werte w = dialog.Gewaehlt();
    m_lernplan->ZielSetzen(w.zielBehalten);
    Planparameter neu = m_lernplan->Parameter();
    neu.tagesbeginn = w.tagesbeginn;
    neu.lernschritte = w.lernschritte;
    neu.neulernschritte = w.neulernschritte;
    m_lernplan->ParameterSetzen(neu);
    m_trainer.NeueProTagSetzen(w.neueProTag);
    m_haupt->ModellAnzeigen();
    m_einstellungen.ZielSetzen(m_lernplan->Ziel());
    m_einstellungen.NeueProTagSetzen(m_trainer.NeueProTag());
    m_einstellungen.TagesbeginnSetzen(neu.tagesbeginn);
    m_einstellungen.LernschritteSetzen(neu.lernschritte);
    m_einstellungen.NeulernschritteSetzen(neu.neulernschritte);
}

void Programm::gewichteAnpassen(Lernplandialog &dialog)
{
    const QList<Verlauf> verlaeufe = m_lernplan->Verlaeufe();
    const int vorhersagen = Vorhersagen(verlaeufe);
    if (vorhersagen < MindestVorhersagen) {
        const int fehlen = MindestVorhersagen - vorhersagen;
        m_meldungen.Hinweis(
            u"Zum Anpassen %1 noch %2. Es zählen Antworten, die an einem späteren Lerntag "
            u"kamen als die Antwort davor zum selben Wortpaar: Nötig sind %3, bisher sind es "
            u"%4. Die Gewichte bleiben, wie sie sind."_s
                .arg(fehlen == 1 ? u"fehlt"_s : u"fehlen"_s,
                     fehlen == 1 ? u"eine Antwort"_s : u"%1 Antworten"_s.arg(fehlen))
                .arg(MindestVorhersagen)
                .arg(vorhersagen));
        return;
    }
    const std::optional<Optimierung> ergebnis = GewichteAnpassen(verlaeufe, &dialog);
    if (!ergebnis)
        return;
    const auto zahl = [](double x) { return Zahlformat::Deutsch().toString(x, 'f', 4); };
    double bisher = 0;
    switch (m_lernplan->AnpassungUebernehmen(verlaeufe, *ergebnis, &bisher)) {
    case Lernplan::Uebernahme::NichtBesser:
        m_meldungen.Hinweis(u"Angepasste Gewichte sagen Ihre Antworten nicht besser voraus "
                            u"(Vorhersagefehler bisher %1, angepasst %2). Die Gewichte bleiben, "
                            u"wie sie sind."_s.arg(zahl(bisher), zahl(ergebnis->verlustNachher)));
        return;
    case Lernplan::Uebernahme::Speicherfehler: // said by the store's own message
        return;
    case Lernplan::Uebernahme::Behalten:
        break;
    }
    dialog.AnpassungZeigen(m_lernplan->Angepasst());
    m_haupt->ModellAnzeigen();
    m_meldungen.Hinweis(
        u"Die Gewichte sind an Ihre Antworten angepasst: Vorhersagefehler "
        u"bisher %1, jetzt %2. Fälligkeiten, „Behalten“ und die Vorschau "
        u"folgen ihnen ab sofort."_s.arg(zahl(bisher), zahl(ergebnis->verlustNachher)));
}

void Programm::lernverlaufExportieren()
{
    if (!m_lernplan || !m_haupt)
        return;
    const Vokabeldokument &d = m_trainer.Dokument();
    const QString vorschlag =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(
                u"Lernverlauf %1-%2.csv"_s.arg(d.Sprache(0), d.Sprache(1)).replace(u'/', u'-'));
    const QString datei = QFileDialog::getSaveFileName(m_haupt.get(), u"Lernverlauf exportieren"_s,
                                                       vorschlag, u"CSV-Tabellen (*.csv)"_s);
    if (datei.isEmpty())
        return;
    if (const QString fehler = LernverlaufSchreiben(datei); !fehler.isEmpty())
        m_meldungen.Hinweis(u"Der Lernverlauf konnte nicht gespeichert werden: %1"_s.arg(fehler));
}

QString Programm::LernverlaufSchreiben(const QString &datei)
{
    if (!m_speicher || !m_speicher->Offen())
        return u"Der Lernstand ist nicht geöffnet."_s;
    const Vokabeldokument &d = m_trainer.Dokument();
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(LernverlaufCsv(m_speicher->Antworten(d.Sprache(0), d.Sprache(1)))) < 0 ||
        !f.commit())
        return f.errorString();
    return {};
}

void Programm::Starten()
{
    // The splash is on screen and painted before the main window's widgets are built,
    // so that the first window appears as soon as Qt can show one. Form_Load's own
    // request for it then finds it shown.
    SplashAnzeigen();
    m_haupt = std::make_unique<Hauptfenster>(m_trainer);
    m_vorlesen = std::make_unique<Vorlesesteuerung>(*m_haupt, *m_vorleser, m_meldungen);
    m_boxen.setzeEltern(m_haupt.get());
    m_boxen.setzeVorAnzeige([this] { m_haupt->ModellAnzeigen(); });
    using F = Befehle::Fensterbefehl;
    for (const auto &[befehl, tun] :
         {std::pair{F::Lernstand, &Programm::lernstandZeigen},
          std::pair{F::Lernplan, &Programm::lernplanEinstellen},
          std::pair{F::Lernverlauf, &Programm::lernverlaufExportieren}}) {
        QAction *eintrag = m_haupt->Befehlstabelle()->Eintrag(befehl);
        eintrag->setEnabled(m_lernplan != nullptr);
        QObject::connect(eintrag, &QAction::triggered, m_haupt.get(),
                         [this, tun = tun] { (this->*tun)(); });
    }
    m_haupt->Ereignis(&Trainer::Form_Load);
}

void Programm::SplashAnzeigen()
{
    if (m_splash && m_splash->isVisible()) {
        m_splash->raise();
        return;
    }
    if (!m_splash)
        m_splash = std::make_unique<SplashFenster>();
    m_splash->show();
    m_splash->raise();
    // Paint it now, before the rest of the start-up goes on.
    m_splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Programm::SplashSchliessen()
{
    if (m_splash) {
        m_splash->close();
        m_splash.reset();
    }
    // A learning state that cannot be used as it should is said once, over the main window.
    if (!m_startmeldung.isEmpty() && m_haupt)
        QTimer::singleShot(0, m_haupt.get(), [this, text = std::exchange(m_startmeldung, {})] {
            m_meldungen.Hinweis(text);
        });
    // The store once the window is on screen, as an event of its own; its pages when the
    // program has had time to settle.
    if (!m_lernstandPfad.isEmpty() && m_haupt) {
        QTimer::singleShot(0, m_haupt.get(), [this, pfad = std::exchange(m_lernstandPfad, {})] {
            const bool beschaedigt = m_einstellungen.LernstandGeprueft() < 0;
            LernstandOeffnen(pfad, beschaedigt ? Lernspeicher::Pruefung::Seiten
                                               : Lernspeicher::Pruefung::Kopf);
            QTimer::singleShot(m_seitenPruefenNach, m_haupt.get(), [this] { seitenPruefen(); });
        });
    }
    // After the handler that closed the splash, as an event of its own, so that an
    // error shows over the main window.
    if (!m_startdatei.isEmpty() && m_haupt) {
        QTimer::singleShot(0, m_haupt.get(), [this, pfad = std::exchange(m_startdatei, {})] {
            m_haupt->Ereignis([pfad](Trainer &t) { t.DateiOeffnen(pfad); });
        });
    }
}

void Programm::HilfeAnzeigen(const QString &datei)
{
    // Our help engine knows one command: the index, which is also what it shows first.
    const QString pfad =
        HilfeFenster::Finden(datei, m_hilfeOrte.isEmpty() ? HilfeFenster::Suchorte() : m_hilfeOrte);
    if (!m_hilfe)
        m_hilfe = std::make_unique<HilfeFenster>(m_haupt.get());
    if (pfad.isEmpty() || !m_hilfe->Oeffnen(pfad)) {
        m_meldungen.Hinweis(u"Die Hilfedatei „%1“ wurde nicht gefunden."_s.arg(datei));
        return;
    }
    if (!m_hilfe->isVisible())
        m_hilfe->InDenSchirmLegen();
    m_hilfe->show();
    m_hilfe->raise();
    m_hilfe->activateWindow();
}

QString Programm::DateiZumOeffnen(const QString &ordner)
{
    return Dateidialog::Oeffnen(m_haupt.get(), ordner);
}

QString Programm::DateiZumSpeichern(const QString &ordner)
{
    return Dateidialog::Speichern(m_haupt.get(), ordner);
}

void Programm::UeberAnzeigen()
{
    QMessageBox::about(
        m_haupt.get(), u"Über Quelvarn"_s,
        u"Quelvarn %1\nEin freier Vokabeltrainer\n\nVom Quelvarn-Team, Wortheim"_s.arg(
            QCoreApplication::applicationVersion()));
}

void Programm::EingabenLesen()
{
    if (m_haupt)
        m_haupt->EingabenUebernehmen();
}

void Programm::ModellZeigen()
{
    if (m_haupt)
        m_haupt->ModellAnzeigen();
}

void Programm::Beenden()
{
    if (m_hilfe)
        m_hilfe->close();
    if (m_haupt)
        m_haupt->close();
}

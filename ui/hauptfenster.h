#pragma once

#include "trainer/trainer.h"
#include "ui/befehle.h"
#include "ui/steuerelemente.h"
#include "ui/zusammenfassungsfenster.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Barrierefreiheit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class QMenuBar;
class Uebungstafel;
class Wortlistenfenster;

// The main window: every control at its place, showing the trainer's window model
// and forwarding each event to its handler. It holds no logic of its own.
class Hauptfenster : public QWidget
{
    Q_OBJECT

public:
    explicit Hauptfenster(Trainer &trainer, QWidget *parent = nullptr);
    ~Hauptfenster() override;

    // Runs one handler: what the user changed goes into the model first, and every
    // control shows the model again afterwards.
    void Ereignis(const std::function<void(Trainer &)> &handler);
    // A handler the window itself starts, not the learner: it waits until no handler
    // runs and no box is open, so that it never runs inside another.
    void EreignisWennFrei(const std::function<void(Trainer &)> &handler);
    // Every half minute: a step that ended or a new learning day changes the due count.
    void UhrSchlagen();

    // Shows the model; `mitFenster` includes the window's own visibility.
    void ModellAnzeigen(bool mitFenster = true);
    void EingabenUebernehmen();

    QTimer *Timer1() const { return m_timer1; }
    Befehle *Befehlstabelle() const { return m_befehle; }
    QMenuBar *Menueleiste() const { return m_leiste; }
    // The word list, once it has been opened.
    Wortlistenfenster *Wortliste() const { return m_wortliste; }
    const Steuerelemente &Elemente() const { return m_elemente; }
    // The panel of the quiz's other ways over the answer box, once one has shown; and
    // the summary of the round that ended last while it is open.
    Uebungstafel *Tafel() const { return m_tafel; }
    Zusammenfassungsfenster *Zusammenfassung() const { return m_zusammenfassung; }
    // Says `text` to a screen reader through the control with the focus, while it is
    // one of this window's.
    void Ansagen(const QString &text);

Q_SIGNALS:
    // The window has shown the model again.
    void modellGezeigt();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *ereignis) override;

private:
    template <typename W> W *neu(QWidget *eltern, const char *name, QRect ort);
    template <typename W> W *neu(QWidget *eltern, Steuerelement element, QRect ort);
    QPushButton *knopf(QWidget *eltern, Steuerelement element, const QString &text, QRect ort,
                       void (Trainer::*handler)());
    QGroupBox *rahmen(QWidget *eltern, const char *name, const QString &titel, QRect ort);
    QLabel *bezeichnung(QWidget *eltern, const char *name, const QString &text, QRect ort);
    QLabel *bezeichnung(QWidget *eltern, Steuerelement element, QRect ort);
    void aufbauen();
    void tabFolgeSetzen();
    void Fensterbefehl(Befehle::Fensterbefehl befehl);
    // Moves the focus to the control a handler asked for, and says `ansage` there.
    void FokusSetzen(QWidget *ziel, QString ansage);
    // Where the focus goes when the control that has it went: none while it still can.
    QWidget *Ausweichziel() const;
    void FokusRetten();
    void ZusammenfassungZeigen(const Durchgangsbericht &bericht);
    Uebungstafel *tafel();

    Trainer &m_trainer;
    Steuerelemente m_elemente;
    QTimer *m_timer1 = nullptr;
    QStatusBar *m_statuszeile = nullptr;
    bool m_zeigt = false;          // true while the model is being shown: no events then
    bool m_fokusFolgt = false;     // a handler places the focus after the model is shown
    int m_handler = 0;             // handlers running, one inside another's box
    bool m_enterGedrueckt = false; // Enter is down in the answer box
    bool m_listeSchliesst = false; // the word list's open cell is being taken

    // Bindings of model properties to widgets, so that showing and reading back is
    // one loop per kind.
    std::vector<std::pair<Knopf Fensterzustand::*, QPushButton *>> m_knoepfe;
    std::vector<std::pair<Rahmen Fensterzustand::*, QWidget *>> m_rahmen;
    std::vector<std::pair<Textfeld Fensterzustand::*, QLineEdit *>> m_textfelder;
    std::vector<std::pair<Bezeichnung Fensterzustand::*, QLabel *>> m_bezeichnungen;

    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_name1 = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    QListWidget *m_file1 = nullptr;
    Befehle *m_befehle = nullptr;
    QMenuBar *m_leiste = nullptr;
    Wortlistenfenster *m_wortliste = nullptr;
    QWidget *m_flaeche = nullptr; // the area below the menu bar that holds every control
    Barrierefreiheit *m_zugang = nullptr;
    Uebungstafel *m_tafel = nullptr;
    QPointer<Zusammenfassungsfenster> m_zusammenfassung;
};

#pragma once

#include "attrappen.h"
#include "ui/hauptfenster.h"
#include "ui/programm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The program with its real main window, past the splash, in a folder of vocabulary
// files, shown and active so that keys and clicks reach it as a user's would. Its
// message boxes are recorded in `meldungen` (or real ones, for tests that look at
// them), and the draws play back `zufall`.
class Fenstertreiber
{
public:
    enum class Boxen { Aufgezeichnet, Echt };

    explicit Fenstertreiber(QList<float> zufall = {0.0f, 0.5f, 0.9f},
                            Boxen boxen = Boxen::Aufgezeichnet)
        : zufall(std::move(zufall)), programm(starten(boxen)), trainer(programm->trainer()),
          fenster(*programm->haupt())
    {
        fenster.Ereignis(&Trainer::Timer1_Timer);
        fenster.activateWindow();
        aktiv = QTest::qWaitForWindowActive(&fenster);
    }
    explicit Fenstertreiber(Boxen boxen) : Fenstertreiber({0.0f, 0.5f, 0.9f}, boxen) {}

    void datei(const QString &name, const QByteArray &bytes) const
    {
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

    template <typename W = QWidget> W *w(const QString &name) const
    {
        auto *gefunden = fenster.findChild<W *>(name);
        if (!gefunden)
            qFatal("no control %s", qPrintable(name));
        return gefunden;
    }
    QString text(const QString &name) const { return w<QLineEdit>(name)->text(); }

    // Mouse clicks: on a button, on a listed file, and "Laden" of a file as a user does.
    void klick(const QString &name) const
    {
        QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton);
    }
    void dateiWaehlen(const QString &datei, bool doppelt = false) const
    {
        auto *liste = w<QListWidget>(u"File1"_s);
        const auto treffer = liste->findItems(datei, Qt::MatchExactly);
        if (treffer.isEmpty())
            qFatal("no file %s", qPrintable(datei));
        liste->scrollToItem(treffer.first());
        const QPoint ort = liste->visualItemRect(treffer.first()).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ort);
        if (doppelt)
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ort);
    }
    void laden(const QString &datei) const
    {
        klick(u"Laden"_s);
        dateiWaehlen(datei);
        klick(u"Datei"_s);
    }

    QWidget *fokus() const
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f : &fenster;
    }
    QString fokusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // One key combination to the control with the focus, e.g. "Ctrl+O", "Return", "Esc".
    void taste(const QString &kombination) const
    {
        const QKeySequence folge = QKeySequence::fromString(kombination);
        const QKeyCombination k = folge[0];
        QTest::keyClick(fokus(), k.key(), k.keyboardModifiers());
    }
    void tippen(const QString &text) const { QTest::keyClicks(fokus(), text); }
    // Steps as strings: "tippe=abc" types, anything else is a key combination.
    void schritte(const QStringList &liste) const
    {
        for (const QString &s : liste) {
            if (s.startsWith(u"tippe="_s))
                tippen(s.mid(6));
            else
                taste(s);
        }
    }
    // Tab (or Shift+Tab) in control `von`, which must move the focus to `nach`.
    void tab(const QString &von, Qt::KeyboardModifiers umschalt, const QString &nach) const
    {
        if (!QTest::qWaitForWindowActive(&fenster))
            qFatal("the window does not become active");
        QTest::keyClick(w(von), Qt::Key_Tab, umschalt);
        if (!w(nach)->hasFocus())
            qFatal("Tab from %s did not reach %s", qPrintable(von), qPrintable(nach));
    }

    QTemporaryDir ordner;
    MeldungsProtokoll meldungen;
    SkriptZufall zufall;
    std::unique_ptr<Programm> programm;
    Trainer &trainer;
    Hauptfenster &fenster;
    bool aktiv = false;

private:
    std::unique_ptr<Programm> starten(Boxen boxen)
    {
        QDir::setCurrent(ordner.path());
        datei(u"drei.txt"_s,
              "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
        QByteArray zehn = "Deutsch\r\nEnglisch\r\n";
        for (int i = 1; i <= 10; ++i)
            zehn += "Wort" + QByteArray::number(i) + "\r\nword" + QByteArray::number(i) + "\r\n";
        datei(u"zehn.txt"_s, zehn);
        auto p = std::make_unique<Programm>(ordner.path(),
                                            boxen == Boxen::Echt ? nullptr : &meldungen, &zufall);
        p->setzeHilfeOrte({ordner.path()});
        p->Starten();
        return p;
    }
};

#pragma once

#include "trainer/attrappen.h"
#include "ui/hauptfenster.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The real main window over a trainer with recorded message boxes, in a folder of
// vocabulary files, shown and active so that keys reach it as a user's would.
struct Fenstertreiber
{
    // `zufall` is played back for the draws.
    explicit Fenstertreiber(QList<float> zufall = {0.0f, 0.5f, 0.9f})
        : zufall(std::move(zufall)), trainer(ordner.path(), meldungen, this->zufall),
          fenster(trainer)
    {
        QDir::setCurrent(ordner.path());
        datei(u"drei.txt"_s,
              "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nBaum\r\ntree\r\nHund\r\ndog\r\n");
        QByteArray zehn = "Deutsch\r\nEnglisch\r\n";
        for (int i = 1; i <= 10; ++i)
            zehn += "Wort" + QByteArray::number(i) + "\r\nword" + QByteArray::number(i) + "\r\n";
        datei(u"zehn.txt"_s, zehn);
        fenster.show();
        fenster.activateWindow();
        aktiv = QTest::qWaitForWindowActive(&fenster);
    }

    void datei(const QString &name, const QByteArray &bytes)
    {
        QFile f(ordner.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    template <typename W = QWidget> W *w(const QString &name)
    {
        auto *gefunden = fenster.findChild<W *>(name);
        if (!gefunden)
            qFatal("no control %s", qPrintable(name));
        return gefunden;
    }

    QWidget *fokus() const
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f : const_cast<Hauptfenster *>(&fenster);
    }
    QString fokusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // One key combination to the control with the focus, e.g. "Ctrl+O", "Return", "Esc".
    void taste(const QString &kombination)
    {
        const QKeySequence folge = QKeySequence::fromString(kombination);
        const QKeyCombination k = folge[0];
        QTest::keyClick(fokus(), k.key(), k.keyboardModifiers());
    }
    void tippen(const QString &text) { QTest::keyClicks(fokus(), text); }
    // Steps as strings: "tippe=abc" types, anything else is a key combination.
    void schritte(const QStringList &liste)
    {
        for (const QString &s : liste) {
            if (s.startsWith(u"tippe="_s))
                tippen(s.mid(6));
            else
                taste(s);
        }
    }

    QString text(const QString &name) { return w<QLineEdit>(name)->text(); }

    QTemporaryDir ordner;
    MeldungsProtokoll meldungen;
    SkriptZufall zufall;
    Trainer trainer;
    Hauptfenster fenster;
    bool aktiv = false;
};

#pragma once

#include "lernstand/lernstatistik.h"

#include <QString>
#include <QWidget>
#include <QtPlugin>

// The progress window as the program sees it. The window itself, with Qt Charts, lives
// in a plugin of its own that is loaded when "Lernstand…" is first opened, so that a
// start that never shows it loads neither.
class Lernstandanzeige : public QWidget
{
public:
    using QWidget::QWidget;

    // Shows the figures for the direction whose languages are `gegeben` and `gefragt`.
    virtual void Zeigen(const Lernstatistik &statistik, const QString &gegeben,
                        const QString &gefragt) = 0;
    // The same figures anew, where the window stands, without taking the focus.
    virtual void Aktualisieren(const Lernstatistik &statistik, const QString &gegeben,
                               const QString &gefragt) = 0;
};

// What the plugin offers: the window, made beside `haupt` as its child.
class Lernstandbild
{
public:
    virtual ~Lernstandbild() = default;
    virtual Lernstandanzeige *Erzeugen(QWidget &haupt) = 0;

    // Loads the plugin once, from the installed layout's library folder or from the
    // library paths, which hold the program's own folder (the build tree), and makes the
    // window; null, with `fehler`, where the plugin cannot be loaded.
    static Lernstandanzeige *Laden(QWidget &haupt, QString &fehler);
};

#define Lernstandbild_iid "io.github.quelvarn.Lernstandbild/1"
Q_DECLARE_INTERFACE(Lernstandbild, Lernstandbild_iid)

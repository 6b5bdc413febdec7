#pragma once

#include "sprache/sprecher.h"

#include <QHash>
#include <QStringList>

// A Sprecher that speaks nothing and records every call, in order: "sprechen de_DE:
// Haus" (with " Stimme=…" and " Tempo=…" when they are not the default) and "anhalten".
// Its state, languages and voices are what a test sets.
class SprecherProtokoll final : public Sprecher
{
public:
    explicit SprecherProtokoll(QList<QLocale> sprachen = {QLocale(QStringLiteral("de_DE")),
                                                          QLocale(QStringLiteral("en_GB"))})
        : m_sprachen(std::move(sprachen))
    {}

    Zustand AktuellerZustand() const override { return m_zustand; }
    QString Fehlertext() const override { return m_fehlertext; }
    QList<QLocale> Sprachen() const override { return m_sprachen; }
    QStringList Stimmen(const QLocale &sprache) const override
    {
        return stimmen.value(sprache.name());
    }
    void Sprechen(const QString &text, const QLocale &sprache, const QString &stimme,
                  double tempo) override
    {
        QString eintrag =
            QStringLiteral("sprechen ") + sprache.name() + QStringLiteral(": ") + text;
        if (!stimme.isEmpty())
            eintrag += QStringLiteral(" Stimme=") + stimme;
        if (tempo != 0)
            eintrag += QStringLiteral(" Tempo=") + QString::number(tempo);
        protokoll << eintrag;
    }
    void Anhalten() override { protokoll << QStringLiteral("anhalten"); }
    // A resting engine starts as the real one does: it says so, and a test says when
    // it is up.
    void Bereitmachen() override
    {
        ++bereitgemacht;
        if (m_zustand == Zustand::Ruht)
            zustandSetzen(Zustand::Startet);
    }
    void StimmenAnfordern(const QLocale &sprache) override { angefragt << sprache.name(); }

    void zustandSetzen(Zustand zustand, const QString &fehlertext = {})
    {
        m_zustand = zustand;
        m_fehlertext = fehlertext;
        Q_EMIT zustandGeaendert();
    }
    void sprachenSetzen(QList<QLocale> sprachen)
    {
        m_sprachen = std::move(sprachen);
        Q_EMIT zustandGeaendert();
    }

    QStringList protokoll;
    QHash<QString, QStringList> stimmen; // by the locale's name
    int bereitgemacht = 0;
    QStringList angefragt; // the languages whose voices were asked for

private:
    Zustand m_zustand = Zustand::Bereit;
    QString m_fehlertext;
    QList<QLocale> m_sprachen;
};

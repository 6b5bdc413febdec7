#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QTextBrowser;

// Our help engine: a help file is Markdown text whose headings start its topics; the
// window shows the index of topics beside the selected topic.
class HilfeFenster : public QWidget
{
    Q_OBJECT

public:
    struct Thema
    {
        QString titel;
        QString text; // Markdown
    };

    explicit HilfeFenster(QWidget *parent = nullptr);

    // Where a bare help file name is looked for: the working folder, the program's
    // folder, then the installed data folder.
    static QStringList Suchorte();
    // The file's path in the first of the folders that holds it; empty when none does.
    static QString Finden(const QString &name, const QStringList &orte);
    static QList<Thema> ThemenAus(const QString &markdown);

    // Loads the file and shows its index with the first topic. False when it cannot
    // be read.
    bool Oeffnen(const QString &pfad);
    QStringList Index() const;
    int GewaehltesThema() const;
    QString AngezeigterText() const;

    // Before it is shown the first time: over the main window, and wholly within the
    // screen's available area, room for the window manager's frame included.
    void InDenSchirmLegen();

private:
    void themaZeigen(int nummer);

    QListWidget *m_index;
    QTextBrowser *m_text;
    QList<Thema> m_themen;
};

#pragma once

#include "trainer/meldungsdienst.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMessageBox;

// Message boxes as real modal dialogs over the main window, or over its word list while
// that is the window in use.
class MeldungsBoxen final : public Meldungsdienst
{
public:
    void Hinweis(const QString &text) override;
    Antwort FrageJaNein(const QString &text, const QString &titel) override;

    void setzeEltern(QWidget *eltern) { m_eltern = eltern; }
    // Runs before a box opens, so that the window behind it shows the handler's
    // changes so far.
    void setzeVorAnzeige(std::function<void()> f) { m_vorAnzeige = std::move(f); }

    // The boxes themselves, configured but not shown.
    static std::unique_ptr<QMessageBox> HinweisBox(const QString &text, QWidget *eltern);
    static std::unique_ptr<QMessageBox> FrageBox(const QString &text, const QString &titel,
                                                 QWidget *eltern);

private:
    QWidget *eltern() const;

    QPointer<QWidget> m_eltern;
    std::function<void()> m_vorAnzeige;
};

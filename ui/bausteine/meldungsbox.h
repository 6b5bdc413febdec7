#pragma once

#include <QMessageBox>

// A message box in the window's standard font that grows until its whole title shows
// in the title bar, up to the width of the screen: the title may be the warning itself.
class Meldungsbox : public QMessageBox
{
    Q_OBJECT

public:
    Meldungsbox(Icon icon, const QString &titel, const QString &text, StandardButtons knoepfe,
                QWidget *parent = nullptr);

    // The width the title bar needs for the title, with room for the window manager's
    // icon and buttons: measured in the desktop's title font, bold as most draw it.
    static int TitelBreite(const QString &titel);
    // That width, but no wider than the screen the box is on.
    int MindestBreite() const;

protected:
    bool event(QEvent *ereignis) override;

private:
    void breiteSichern();
};

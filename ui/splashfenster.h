#pragma once

#include <QWidget>

// The splash window shown while the program starts. It has no handling of its own:
// the main window's timer closes it.
class SplashFenster : public QWidget
{
    Q_OBJECT

public:
    explicit SplashFenster(QWidget *parent = nullptr);
};

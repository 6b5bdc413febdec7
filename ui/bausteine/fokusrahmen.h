#pragma once

#include <QWidget>

// A visible focus mark over a control whose own contents hide the one its style draws,
// such as the banner: a frame in the highlight colour, lined inside with the highlighted
// text colour, while the control has the focus.
class Fokusrahmen : public QWidget
{
public:
    explicit Fokusrahmen(QWidget *control);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
};

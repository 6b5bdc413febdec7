#pragma once

#include <QLabel>

// A one-line label whose text, when wider than the label, ends in "…" instead of being
// cut on both sides; the whole text is its tooltip then. text() stays the whole text.
class KuerzendeBezeichnung : public QLabel
{
    Q_OBJECT

public:
    explicit KuerzendeBezeichnung(QWidget *parent = nullptr);

    // What the label shows: the text, or its beginning and "…".
    QString AngezeigterText() const;
    bool IstGekuerzt() const { return AngezeigterText() != text(); }

protected:
    bool event(QEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
};

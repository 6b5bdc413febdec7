/*
 * Builds the fixed-size, frameless start window: a dark palette, a group-box frame, an SVG logo
 * and labels, centred on the primary screen at the end. Each label comes from beschriftung, which
 * places it in its rectangle, can size it to its text, and then pulls it back inside the frame's
 * inner border.
 */
#include "ui/splashfenster.h"

#include "ui/bausteine/einfaerben.h"
#include "ui/bausteine/schriften.h"
#include "ui/bausteine/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QSvgWidget>

using namespace Qt::StringLiterals;

namespace {

// The label is a child of eltern, which owns it; the pointer is returned only for further setup
// such as colouring.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, QRect ort,
                     const QFont &schrift, Qt::Alignment ausrichtung = Qt::AlignLeft,
                     bool anTextAnpassen = false)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(ort);
    l->setFont(schrift);
    l->setAlignment(ausrichtung | Qt::AlignTop);
    if (anTextAnpassen) {
        // Sized to its text, growing from the left, or from the right when right-aligned.
        const QSize groesse = l->sizeHint();
        const int links =
            ausrichtung.testFlag(Qt::AlignRight) ? ort.right() + 1 - groesse.width() : ort.left();
        l->setGeometry(links, ort.top(), groesse.width(), groesse.height());
    }
    // A label grown to its text stays inside its frame: past the frame's border it
    // moves left, and only a text wider than the whole frame is cut.
    const int rand = eltern->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    // With a frame width of 1 the margin is 3, so a 400-wide frame keeps labels between x 3 and
    // 396: a label ending at 420 moves left to end at 396, and one wider than 394 then has its
    // left edge cut to 3.
    const QRect innen = eltern->rect().adjusted(rand, rand, -rand, -rand);
    QRect lage = l->geometry();
    if (lage.right() > innen.right())
        lage.moveRight(innen.right());
    if (lage.left() < innen.left())
        lage.setLeft(innen.left());
    l->setGeometry(lage);
    return l;
}

} // namespace

SplashFenster::SplashFenster(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"frmSplash"_s);
    // Fixed before the move at the end, whose centring uses rect().
    setFixedSize(AusTwips(7380), AusTwips(4245));
    // A dark ground, so that the light label colours read well.
    setAutoFillBackground(true);
    QPalette grund = palette();
    grund.setColor(QPalette::Window, QColor(0x23, 0x2f, 0x4a));
    grund.setColor(QPalette::WindowText, Qt::white);
    setPalette(grund);

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setGeometry(TwipsRechteck(120, 0, 7200, 4170));

    auto *logo = new QSvgWidget(u":/quelvarn/quelvarn.svg"_s, frame1);
    logo->setObjectName(u"imgLogo"_s);
    logo->setGeometry(TwipsRechteck(360, 600, 1455, 1470));

    auto *lizenz =
        beschriftung(frame1, "lblLicenseTo", u"Darf frei verwendet und weitergegeben werden"_s,
                     TwipsRechteck(120, 240, 6855, 495), Schriften::Arial(14.25), Qt::AlignRight);
    // Read after setPalette, so this is the HighlightedText colour the new palette left unchanged.
    Einfaerben(lizenz, palette().color(QPalette::HighlightedText));
    Einfaerben(beschriftung(frame1, "lblCompanyProduct", u"Vom Quelvarn-Team"_s,
                            TwipsRechteck(2160, 720, 4770, 435), Schriften::Arial(18, true),
                            Qt::AlignLeft, true),
               QColor(255, 128, 128));
    Einfaerben(beschriftung(frame1, "lblProductName", u"Quelvarn"_s,
                            TwipsRechteck(3600, 1200, 2010, 735),
                            Schriften::Arial(32.25, true, true), Qt::AlignLeft, true),
               QColor(255, 255, 128));
    beschriftung(frame1, "lblPlatform", u"Version 1.0"_s, TwipsRechteck(4920, 2520, 2040, 480),
                 Schriften::Arial(15.75, true), Qt::AlignRight, true);
    // Its empty text makes the size hint alone set the label's size, anchored at the rectangle's
    // right edge.
    beschriftung(frame1, "lblVersion", QString(), TwipsRechteck(6510, 2640, 60, 285),
                 Schriften::Arial(12, true), Qt::AlignRight, true);
    beschriftung(frame1, "lblCopyright", u"2026"_s, TwipsRechteck(5280, 3000, 735, 255),
                 Schriften::Arial(8.25));
    beschriftung(frame1, "lblCompany", u"Quelvarn-Team, Wortheim"_s,
                 TwipsRechteck(5280, 3240, 1335, 255), Schriften::Arial(8.25), Qt::AlignLeft, true);
    beschriftung(frame1, "lblWarning",
                 u"Weitere freie Lernprogramme finden Sie beim Quelvarn-Projekt."_s,
                 TwipsRechteck(120, 3660, 6855, 195), Schriften::Arial(8.25));

    // Without a primary screen the window keeps its default position; otherwise the window's
    // centre lands on the centre of the screen's available area.
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
}

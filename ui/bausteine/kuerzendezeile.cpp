/*
 * Caps each row's width hint at the view's viewport so that the view elides long entries. The
 * whole display text is shown as a tooltip only while the entry is elided and the model gives no
 * tooltip of its own.
 */
#include "ui/bausteine/kuerzendezeile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

QSize KuerzendeZeile::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    // Applies only when the delegate's parent is the view; with any other parent the base hint
    // stands.
    if (const auto *ansicht = qobject_cast<const QAbstractItemView *>(parent()))
        groesse.setWidth(std::min(groesse.width(), ansicht->viewport()->width()));
    return groesse;
}

bool KuerzendeZeile::IstGekuerzt(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    // initStyleOption fills in the entry's text and font, so the measurement matches what is
    // painted.
    initStyleOption(&o, index);
    const QWidget *w = o.widget;
    const QStyle *stil = w ? w->style() : QApplication::style();
    const QRect textFeld = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
    // The style keeps a small margin on both sides of the text.
    const int rand = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    return o.fontMetrics.horizontalAdvance(o.text) > textFeld.width() - 2 * rand;
}

bool KuerzendeZeile::helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (ereignis && ansicht && index.isValid() && ereignis->type() == QEvent::ToolTip &&
        index.data(Qt::ToolTipRole).isNull()) {
        if (IstGekuerzt(option, index))
            QToolTip::showText(ereignis->globalPos(), index.data(Qt::DisplayRole).toString(),
                               ansicht->viewport(), option.rect);
        else
            QToolTip::hideText();
        // Handled either way: for an entry that fits, any tooltip still shown is hidden, and the
        // base class is not asked.
        return true;
    }
    return QStyledItemDelegate::helpEvent(ereignis, ansicht, option, index);
}

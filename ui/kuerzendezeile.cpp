/*
 * Caps each row's size hint at the owning view's viewport width; without a view as parent the hint
 * stays unchanged.
 */
#include "ui/kuerzendezeile.h"

#include <QAbstractItemView>

QSize KuerzendeZeile::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    if (const auto *ansicht = qobject_cast<const QAbstractItemView *>(parent()))
        groesse.setWidth(std::min(groesse.width(), ansicht->viewport()->width()));
    return groesse;
}

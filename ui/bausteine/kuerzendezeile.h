#pragma once

#include <QStyledItemDelegate>

// Rows of a list that are never wider than the list: a long entry ends in "…" (the
// view's elide mode) instead of running out of sight behind the border, and shows
// itself whole as its tooltip.
class KuerzendeZeile : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *ereignis, QAbstractItemView *ansicht,
                   const QStyleOptionViewItem &option, const QModelIndex &index) override;

    // True when the entry does not fit its row and is shown shortened.
    bool IstGekuerzt(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

#pragma once

#include <QStyledItemDelegate>

// Rows of a list that are never wider than the list: a long entry ends in "…" (the
// view's elide mode) instead of running out of sight behind the border.
class KuerzendeZeile : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

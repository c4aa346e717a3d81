/*
 * Recolours each cell's text through the picker given at construction, after the base delegate has
 * filled in the style option; without a picker the cells are drawn as QStyledItemDelegate draws
 * them.
 */
#include "shell/ReminderRowDelegate.h"

namespace varoziz {

ReminderRowDelegate::ReminderRowDelegate(TextColour textColour, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_textColour(std::move(textColour)) {}

void ReminderRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_textColour)
        option->palette.setColor(QPalette::Text,
                                 m_textColour(index, option->palette.color(QPalette::Text)));
}

} // namespace varoziz

#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace varoziz {

// Draws the cells of the reminder list with the text colour picked for the row, asked again
// each time a row is drawn, so a row changes colour as soon as its cells change. The picker
// gets the list's own text colour to fall back on.
class ReminderRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TextColour = std::function<QColor(const QModelIndex& index, const QColor& listText)>;

    explicit ReminderRowDelegate(TextColour textColour, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TextColour m_textColour;
};

} // namespace varoziz

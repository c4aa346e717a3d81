#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace varoziz {

// A titled group of radio buttons read and set by the index of the chosen item, -1 for none.
class OptionsRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    OptionsRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return m_items.value(index); }
    int count() const { return static_cast<int>(m_items.size()); }

Q_SIGNALS:
    // The chosen item changed, by the person or by setItemIndex.
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group = nullptr;
    QList<QRadioButton*> m_items;
};

} // namespace varoziz

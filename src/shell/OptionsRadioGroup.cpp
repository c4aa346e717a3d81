/*
 * Shows one radio button per item, in the given order, inside a titled group box. Each button's id
 * in a QButtonGroup equals its index, so the group's checked id is the chosen index and -1 means
 * none. Any toggle re-emits the current checked id as itemIndexChanged.
 */
#include "shell/OptionsRadioGroup.h"

#include "platform/gui/RadioTabStop.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace varoziz {

OptionsRadioGroup::OptionsRadioGroup(const QString& title, const QStringList& items,
                                     QWidget* parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        // The id is the button's position, so item(i) and checkedId() agree.
        m_group->addButton(button, static_cast<int>(m_items.size()));
        m_items.append(button);
        layout->addWidget(button);
    }
    keepTabStopOnChoice({m_items.cbegin(), m_items.cend()});
    // idToggled fires for the button being unchecked as well as the one being checked, so one
    // switch can emit more than once; each emission reports checkedId at that moment.
    connect(m_group, &QButtonGroup::idToggled, this,
            [this](int, bool) { Q_EMIT itemIndexChanged(m_group->checkedId()); });
}

int OptionsRadioGroup::itemIndex() const {
    return m_group->checkedId();
}

// An index with no button, such as -1, clears every button instead.
void OptionsRadioGroup::setItemIndex(int index) {
    if (QRadioButton* button = item(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its last checked button by itself.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_items)
        button->setChecked(false);
    m_group->setExclusive(true);
}

} // namespace varoziz

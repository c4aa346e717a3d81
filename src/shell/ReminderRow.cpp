#include "shell/ReminderRow.h"

#include "platform/gui/Translator.h"

namespace varoziz::ReminderRow {

QString typeDisplayName(const ReminderRecord& record) {
    switch (record.rule) {
    case Rule::RunOnce:
        return _("Run Once");
    case Rule::TodayOnly:
        return _("Today Only");
    default:
        return keywordOf(record.rule);
    }
}

QString sharesText(const std::array<int, ColumnCount>& widths) {
    long long sum = 0;
    for (int w : widths)
        sum += w > 0 ? w : 0;
    if (sum == 0)
        return {};
    QStringList parts;
    for (int w : widths)
        parts.append(QString::number((w > 0 ? w : 0) * 1000 / sum));
    return parts.join(QLatin1Char(','));
}

ColumnShares sharesFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != ColumnCount)
        return DefaultShares;
    ColumnShares shares{};
    int sum = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        bool ok = false;
        const int share = parts.at(c).trimmed().toInt(&ok);
        // A column given no width at all could never be found again to widen it.
        if (!ok || share < 10 || share > 1000)
            return DefaultShares;
        shares[static_cast<std::size_t>(c)] = share;
        sum += share;
    }
    return sum > 1100 ? DefaultShares : shares;
}

QString activeText(bool active) {
    return active ? _("Yes") : _("No");
}

} // namespace varoziz::ReminderRow

#include "shell/ReminderRow.h"

#include "platform/gui/Translator.h"

namespace varoziz::ReminderRow {

QString typeDisplayName(Rule rule) {
    switch (rule) {
    case Rule::RunOnce:
        return _("Run Once");
    case Rule::TodayOnly:
        return _("Today Only");
    default:
        return keywordOf(rule);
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

namespace {

void appendFolded(QString& out, QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u));
            continue;
        }
        if (c.isSurrogate()) {
            out.append(c);
            continue;
        }
        // The base letter of a composed one: "ǘ" is "ü" and an accent, "ü" is "u" and one.
        QChar base = c;
        while (base.decompositionTag() == QChar::Canonical) {
            const QString parts = base.decomposition();
            if (parts.isEmpty() || parts.at(0) == base)
                break;
            base = parts.at(0);
        }
        // Accents typed or stored apart from their letter.
        if (base.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(base.toCaseFolded());
    }
}

} // namespace

QString foldForFilter(QStringView text) {
    QString folded;
    folded.reserve(text.size());
    appendFolded(folded, text);
    return folded;
}

bool matchesFilter(QStringView name, QStringView message, const QString& foldedFilter) {
    if (foldedFilter.isEmpty())
        return true;
    // One buffer for every reminder a filter walks: its text is folded into it, the name and
    // each message line on their own line, so no match spans two of them.
    static thread_local QString folded;
    folded.clear();
    appendFolded(folded, name);
    folded.append(QLatin1Char('\n'));
    appendFolded(folded, message);
    folded.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return folded.contains(foldedFilter);
}

QString activeText(bool active) {
    return active ? _("Yes") : _("No");
}

} // namespace varoziz::ReminderRow

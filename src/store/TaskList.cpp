/*
 * Finds and removes reminder records in the line list, and counts matches of one text in another.
 * findRecord and removeRecordsNamed match a record by its marker and name lines alone, so they
 * also reach a record cut short at the end of the list. recordPositions takes only records whose
 * eight lines all fit.
 */
#include "store/TaskList.h"

#include <algorithm>

namespace varoziz {

const QString TaskList::MarkerText = QStringLiteral("||");

int TaskList::findRecord(const QString& name) const {
    // p + 1 < count() keeps the name line at p + Name inside the list, so a marker that is the
    // last line is never compared.
    for (int p = 0; p + 1 < count(); ++p)
        if (at(p) == MarkerText && at(p + Name) == name)
            return p;
    return -1;
}

QList<int> TaskList::recordPositions() const {
    QList<int> positions;
    for (int p = 0; p < count(); ++p)
        if (isRecordAt(p))
            positions.append(p);
    return positions;
}

bool TaskList::removeRecordsNamed(const QString& name) {
    bool removed = false;
    // Walking downwards keeps the positions still to visit valid after each removal.
    for (int p = count() - 1; p >= 0; --p) {
        if (p + 1 < count() && at(p) == MarkerText && at(p + Name) == name) {
            // A record cut short loses only the lines it has: with 10 lines and a match at 5, last
            // is min(13, 10) - 1 = 9.
            const int last = std::min(p + RecordLines, count()) - 1;
            for (int i = last; i >= p; --i)
                removeAt(i);
            removed = true;
        }
    }
    return removed;
}

int CountPos(const QString& subtext, const QString& text) {
    if (subtext.isEmpty() || text.isEmpty())
        return 0;
    // QString::count would also count overlapping occurrences.
    int found = 0;
    // Each search resumes after the whole match, so "aa" in "aaaa" counts 2 (at 0 and 2), not 3.
    for (qsizetype at = text.indexOf(subtext); at >= 0;
         at = text.indexOf(subtext, at + subtext.size()))
        ++found;
    return found;
}

} // namespace varoziz

/*
 * Paints a header whose columns can each show one of three pictures right of the caption.
 * setColumnImage stores a show flag and an image index for each of the first 16 columns in a fixed
 * array and repaints that section. paintSection lets the style draw the section first, then reads
 * the stored entry back through showsImage and columnImage and draws the picture over it. Columns
 * outside 0..15 are ignored when set and read back as showing no image.
 */
#include "shell/ReminderListHeader.h"

#include "shell/Resources.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace varoziz {

ReminderListHeader::ReminderListHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , ArrowList{picture(QStringLiteral("square")), picture(QStringLiteral("arrow-up")),
                picture(QStringLiteral("arrow-down"))} {
    setObjectName(QStringLiteral("ListView1Header"));
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReminderListHeader::setColumnImage(int column, bool show, int image) {
    // Columns at or past MaxColumns are dropped silently, as nothing could store them.
    if (column < 0 || column >= MaxColumns)
        return;
    m_columns[static_cast<std::size_t>(column)] = {show, image};
    // Every column of the list is left-aligned, so the caption keeps its place either way.
    if (model())
        model()->setHeaderData(column, orientation(), int(Qt::AlignLeft | Qt::AlignVCenter),
                               Qt::TextAlignmentRole);
    // Repaints only this section, so the new picture shows without a full header update.
    updateSection(column);
}

bool ReminderListHeader::showsImage(int column) const {
    return column >= 0 && column < MaxColumns && m_columns[static_cast<std::size_t>(column)].show;
}

int ReminderListHeader::columnImage(int column) const {
    return column >= 0 && column < MaxColumns ? m_columns[static_cast<std::size_t>(column)].image
                                              : NoImage;
}

void ReminderListHeader::paintSection(QPainter* painter, const QRect& rect,
                                      int logicalIndex) const {
    // The style may leave pen, font or clip changes on the painter; restoring keeps them out of
    // the picture drawn next.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();

    const int image = columnImage(logicalIndex);
    // The index is checked against ArrowList as well, since setColumnImage stores any int it is
    // given.
    if (!showsImage(logicalIndex) || image < 0 || image >= static_cast<int>(ArrowList.size()))
        return;

    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const int textWidth = fontMetrics().horizontalAdvance(option.text);
    const int gap = ImageSize / 3;
    // Example: label at x=10, text 60 px wide, gap 16/3=5, so the picture would start at 75; in a
    // section spanning 0..49 the cap is 49-16-5=28, so it is drawn at 28 over the text instead of
    // beyond the section.
    const int left = std::min(label.left() + textWidth + gap, rect.right() - ImageSize - gap);
    const QRect target(left, rect.top() + (rect.height() - ImageSize) / 2, ImageSize, ImageSize);

    painter->save();
    // The clip keeps a picture pushed left by a narrow section from painting into its neighbours.
    painter->setClipRect(rect);
    ArrowList[static_cast<std::size_t>(image)].paint(painter, target);
    painter->restore();
}

} // namespace varoziz

#pragma once

#include <QHeaderView>
#include <QIcon>

#include <array>

namespace varoziz {

// The header of the reminder list. A column can show one of the ArrowList images right of its
// caption: the sort arrow of the column the list was sorted by last.
class ReminderListHeader final : public QHeaderView {
    Q_OBJECT
public:
    // Indexes into ArrowList.
    enum Image : int { NoImage = -1, Square = 0, UpArrow = 1, DownArrow = 2 };

    explicit ReminderListHeader(QWidget* parent = nullptr);

    // show: caption and image, the image right of the caption, left-aligned; otherwise the
    // caption alone. The image index is kept either way.
    void setColumnImage(int column, bool show, int image);
    bool showsImage(int column) const;
    int columnImage(int column) const;

    static constexpr int ImageSize = 16;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    struct ColumnImage {
        bool show = false;
        int image = NoImage;
    };
    static constexpr int MaxColumns = 16;

    std::array<QIcon, 3> ArrowList;
    std::array<ColumnImage, MaxColumns> m_columns{};
};

} // namespace varoziz

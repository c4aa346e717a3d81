#pragma once

#include <QIconEngine>
#include <QList>
#include <QString>

#include <optional>

namespace varoziz {

// Draws one of the program's pictures (":/icons/NAME-SIZE.png", or raw pixels in
// NAME-SIZE.argb, rendered at build time) and reads a file only when a size of it is first
// painted. Qt's own engine for picture files decodes every file as it is added, which for the
// toolbar alone meant dozens of images decoded before the window could appear, most of them
// never shown.
class PictureIconEngine final : public QIconEngine {
public:
    // Only the sizes in onlySizes are offered, when it is given.
    explicit PictureIconEngine(const QString& name, QList<int> onlySizes = {});

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("VarozizPicture"); }
    bool isNull() override { return normalSizes().isEmpty(); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    PictureIconEngine(const PictureIconEngine&) = default;

    // The rendered sizes for a mode: a disabled drawing of its own where there is one.
    const QList<int>& sizesFor(QIcon::Mode mode) const;
    // Looked up when first needed: most pictures are never drawn disabled, and many not
    // before the window has appeared.
    const QList<int>& normalSizes() const;
    const QList<int>& disabledSizes() const;
    // The sizes among those rendered that this icon offers.
    QList<int> offered(QList<int> sizes) const;
    // The smallest rendered size that covers wanted, else the largest.
    static int bestSize(const QList<int>& sizes, const QSize& wanted);

    QString m_name;
    QList<int> m_onlySizes;
    mutable std::optional<QList<int>> m_normal;
    mutable std::optional<QList<int>> m_disabled;
};

} // namespace varoziz

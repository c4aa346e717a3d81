#include "shell/PictureIconEngine.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <cstring>

namespace varoziz {
namespace {

// The sizes the build renders pictures at; each picture has some of them.
constexpr int RenderedSizes[] = {16, 24, 32, 48, 64};

QString fileOf(const QString& name, int size) {
    return QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
}

// A picture read at every start is kept as raw pixels instead: premultiplied ARGB in this
// machine's byte order, row after row, uncompressed.
QString rawFileOf(const QString& name, int size) {
    return QStringLiteral(":/icons/%1-%2.argb").arg(name).arg(size);
}

QList<int> sizesOf(const QString& name) {
    QList<int> sizes;
    // Asked of the resources directly: a file lookup would go through the file engines first.
    for (int size : RenderedSizes)
        if (QResource(fileOf(name, size)).isValid() || QResource(rawFileOf(name, size)).isValid())
            sizes.append(size);
    return sizes;
}

// The picture of that size, from its PNG or its raw pixels; a null image when neither reads.
QImage imageOf(const QString& name, int size) {
    const QResource raw(rawFileOf(name, size));
    if (raw.isValid()) {
        const qint64 bytes = qint64(size) * size * 4;
        if (raw.compressionAlgorithm() != QResource::NoCompression || raw.size() != bytes)
            return {};
        // Copied out: an image's pixels must be aligned to 32 bits, and the resource data
        // need not be.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        std::memcpy(image.bits(), raw.data(), static_cast<std::size_t>(bytes));
        return image;
    }
    // The format is known, so the reader is told not to guess it: guessing asks every
    // image-format plugin on the system, loading each with the libraries it needs.
    QImageReader reader(fileOf(name, size), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

PictureIconEngine::PictureIconEngine(const QString& name, QList<int> onlySizes)
    : m_name(name)
    , m_onlySizes(std::move(onlySizes)) {}

const QList<int>& PictureIconEngine::normalSizes() const {
    if (!m_normal)
        m_normal = offered(sizesOf(m_name));
    return *m_normal;
}

const QList<int>& PictureIconEngine::disabledSizes() const {
    if (!m_disabled)
        m_disabled = offered(sizesOf(m_name + QStringLiteral("-disabled")));
    return *m_disabled;
}

QList<int> PictureIconEngine::offered(QList<int> sizes) const {
    if (!m_onlySizes.isEmpty())
        sizes.removeIf([this](int size) { return !m_onlySizes.contains(size); });
    return sizes;
}

const QList<int>& PictureIconEngine::sizesFor(QIcon::Mode mode) const {
    return mode == QIcon::Disabled && !disabledSizes().isEmpty() ? disabledSizes() : normalSizes();
}

int PictureIconEngine::bestSize(const QList<int>& sizes, const QSize& wanted) {
    const int side = std::max(wanted.width(), wanted.height());
    for (int size : sizes)
        if (size >= side)
            return size;
    return sizes.isEmpty() ? 0 : sizes.last();
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode mode, QIcon::State) {
    QList<QSize> sizes;
    for (int size : sizesFor(mode))
        sizes.append(QSize(size, size));
    return sizes;
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State) {
    const int best = bestSize(sizesFor(mode), size);
    if (best == 0)
        return {};
    // Like Qt's own engine: a picture is scaled down to fit, never up.
    return QSize(best, best).scaled(size.boundedTo(QSize(best, best)), Qt::KeepAspectRatio);
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const bool ownDisabled = mode == QIcon::Disabled && !disabledSizes().isEmpty();
    const QString name = ownDisabled ? m_name + QStringLiteral("-disabled") : m_name;
    const int best = bestSize(sizesFor(mode), size);
    const QSize target = actualSize(size, mode, state);
    if (best == 0 || target.isEmpty())
        return {};
    const bool generated = mode == QIcon::Disabled && !ownDisabled;
    const QString cacheKey = QStringLiteral("varoziz-picture:%1:%2x%3:%4")
                                 .arg(name)
                                 .arg(target.width())
                                 .arg(target.height())
                                 .arg(generated ? 1 : 0);
    QPixmap result;
    if (QPixmapCache::find(cacheKey, &result))
        return result;
    const QImage image = imageOf(name, best);
    if (image.isNull())
        return {};
    result = QPixmap::fromImage(image);
    if (result.size() != target)
        result = result.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture without a drawing of its own for a disabled button is greyed by the style,
    // as Qt does for any icon.
    if (generated && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        result = QApplication::style()->generatedIconPixmap(QIcon::Disabled, result, &option);
    }
    QPixmapCache::insert(cacheKey, result);
    return result;
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize wanted(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
    QPixmap drawn = pixmap(wanted, mode, state);
    if (drawn.isNull())
        return;
    drawn.setDevicePixelRatio(ratio);
    const QSizeF shown = drawn.deviceIndependentSize();
    const QPointF origin(rect.x() + (rect.width() - shown.width()) / 2.0,
                         rect.y() + (rect.height() - shown.height()) / 2.0);
    painter->drawPixmap(origin, drawn);
}

} // namespace varoziz

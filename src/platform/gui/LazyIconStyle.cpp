/*
 * Gives the two toolbar overflow icons an icon engine that fetches the real picture from the base
 * style only when one of its methods is first called. DeferredIconEngine keeps the style and the
 * icon kind. Its private icon() asks the style on the first call and caches the result, and every
 * drawing or size query passes through it. LazyIconStyle passes every other icon straight to
 * QProxyStyle.
 */
#include "platform/gui/LazyIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace varoziz {
namespace {

// Stands for a standard icon of a style and asks the style for it on first use.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which) {}

    // The copy also takes the loaded flag and the cached icon, so a clone made after first use
    // does not ask the style again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("VarozizDeferredStandardIcon"); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Asking whether the icon is null also loads it, so this check costs as much as drawing.
    bool isNull() override { return icon().isNull(); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }

private:
    DeferredIconEngine(const DeferredIconEngine&) = default;

    // The flag is set even when the style is gone, so the icon then stays empty for good. Because
    // QPointer becomes null when the style is destroyed, a first use after that never touches a
    // deleted style.
    const QIcon& icon() {
        if (!m_loaded) {
            m_loaded = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

LazyIconStyle::LazyIconStyle() = default;

// baseStyle() is kept, not this proxy, so the deferred fetch goes to the style underneath and does
// not come back here to create another deferred icon.
QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                  const QWidget* widget) const {
    // Only the overflow buttons are deferred: other icons may depend on the option and the
    // widget, which cannot be kept for later.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace varoziz

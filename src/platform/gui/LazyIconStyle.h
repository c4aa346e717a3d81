#pragma once

#include <QProxyStyle>

namespace varoziz {

// The application's style, unchanged but for one thing: the standard icons are fetched from
// the style only when they are first drawn. Qt's menu bar and toolbar each ask for the icon of
// their overflow button as they are built, and reading those pictures makes Qt load and ask
// every image-format plugin on the system (GIF, JPEG, ICO, SVG and the libraries behind them)
// before the window can appear; the overflow buttons are seldom shown at all.
class LazyIconStyle final : public QProxyStyle {
    Q_OBJECT
public:
    LazyIconStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace varoziz

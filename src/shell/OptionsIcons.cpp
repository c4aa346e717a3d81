#include "shell/OptionsIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace varoziz::optionsicons {
namespace {

QIcon fromSvg(const char* svg) {
    QSvgRenderer renderer(QByteArray::fromRawData(svg, static_cast<int>(qstrlen(svg))));
    QIcon icon;
    // Drawn at two sizes so the picture stays sharp on screens that scale.
    for (int size : {24, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon startMinimize() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<rect x="2" y="3" width="20" height="15" rx="2" fill="#e8f0fb" stroke="#2a5d9f" stroke-width="1.5"/>
<rect x="2" y="3" width="20" height="4" rx="1.5" fill="#2a5d9f"/>
<rect x="6" y="20" width="12" height="2.5" rx="1" fill="#2a5d9f"/>
<path d="M10 9.5 L15.5 12.5 L10 15.5 Z" fill="#2e9e44"/></svg>)");
}

QIcon fontMessages() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path d="M3 20 L9.5 3 L12.5 3 L19 20 L15.8 20 L14.3 16 L7.7 16 L6.2 20 Z M8.7 13.2 L13.3 13.2 L11 6.8 Z"
 fill="#2a5d9f"/>
<rect x="16" y="15" width="7" height="7" rx="1" fill="#f2b632" stroke="#a8741a"/></svg>)");
}

QIcon timeFormat() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="10" fill="#fdfdfd" stroke="#2a5d9f" stroke-width="2"/>
<path d="M12 6 L12 12 L16.5 14.5" fill="none" stroke="#333" stroke-width="2"
 stroke-linecap="round"/><circle cx="12" cy="12" r="1.3" fill="#c0392b"/></svg>)");
}

QIcon help() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="10" fill="#2a7fd4"/>
<path d="M8.8 9.2 C8.8 5.6 15.2 5.6 15.2 9.2 C15.2 11.6 12 11.8 12 14.6" fill="none"
 stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>
<circle cx="12" cy="18" r="1.5" fill="#fff"/></svg>)");
}

QIcon save() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path d="M4 12.5 L9.5 18 L20 6.5" fill="none" stroke="#2e9e44" stroke-width="3.2"
 stroke-linecap="round" stroke-linejoin="round"/></svg>)");
}

QIcon cancel() {
    return fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path d="M6 6 L18 18 M18 6 L6 18" stroke="#c0392b" stroke-width="3.2"
 stroke-linecap="round"/></svg>)");
}

} // namespace varoziz::optionsicons

// Renders the application icon from its SVG source into a square PNG of the given size, so
// the icon theme gets bitmaps for desktops and panels that do not draw SVG themselves.
//
//     varoziz_render_icon <source.svg> <size> <output.png> [raw]
//
// "raw" writes the pixels as they are in memory instead (premultiplied ARGB, 32 bits a pixel
// in the byte order of this machine, row after row): the program reads such a picture at every
// start (the window icon), and decoding a PNG cost a million instructions before the window
// could appear.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "varoziz_render_icon: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool raw = argc == 5 && qstrcmp(argv[4], "raw") == 0;
    if (argc != 4 && !raw)
        return fail(
            QStringLiteral("usage: varoziz_render_icon <source.svg> <size> <output.png> [raw]"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&sizeOk);
    if (!sizeOk || size < 1 || size > 1024)
        return fail(QStringLiteral("the size must be a number of pixels from 1 to 1024"));

    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1 as SVG").arg(source));

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A source that is not square keeps its proportions, centred on the square.
        QSizeF fitted = renderer.defaultSize();
        if (fitted.isEmpty())
            fitted = QSizeF(size, size);
        fitted.scale(size, size, Qt::KeepAspectRatio);
        const QRectF target((size - fitted.width()) / 2.0, (size - fitted.height()) / 2.0,
                            fitted.width(), fitted.height());
        renderer.render(&painter, target);
    }
    if (raw) {
        QFile file(output);
        const qint64 bytes = image.sizeInBytes();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes ||
            !file.flush())
            return fail(QStringLiteral("cannot write %1").arg(output));
        return 0;
    }
    if (!image.save(output, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(output));
    return 0;
}

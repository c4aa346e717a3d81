#include "shell/Resources.h"

#include <QColor>
#include <QImage>
#include <QResource>
#include <QtEndian>

#include <algorithm>

#include <gtest/gtest.h>

using namespace varoziz;

// The pictures are rendered from their drawings at build time; each must be there at the
// sizes the program shows it and twice that, and really hold a drawing.
TEST(Pictures, EveryPictureIsThereAtItsSizesAndNotBlank) {
    struct Case {
        QString name;
        QList<int> sizes;
    };
    QList<Case> cases = {
        {QStringLiteral("varoziz"), {16, 24, 32, 48, 64}},
        {QStringLiteral("square"), {16, 32}},
        {QStringLiteral("arrow-up"), {16, 32}},
        {QStringLiteral("arrow-down"), {16, 32}},
    };
    for (const char* button :
         {"new", "modify", "remove", "active", "options", "buy", "help", "exit"}) {
        cases.append({QString::fromLatin1(button), {32, 64}});
        cases.append({QString::fromLatin1(button) + QStringLiteral("-disabled"), {32, 64}});
    }
    // The Options dialog's sections and its three buttons.
    for (const char* name : {"section-start", "section-font", "section-time", "action-help",
                             "action-save", "action-cancel"})
        cases.append({QString::fromLatin1(name), {24, 48}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QIcon icon = picture(c.name);
        QList<int> sizes;
        for (const QSize& size : icon.availableSizes()) {
            EXPECT_EQ(size.width(), size.height());
            sizes.append(size.width());
        }
        EXPECT_EQ(sizes, c.sizes);
        for (int size : c.sizes) {
            const QImage image = icon.pixmap(size, size).toImage();
            ASSERT_EQ(image.size(), QSize(size, size));
            int drawn = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            EXPECT_GT(drawn, size) << "at " << size;
        }
    }
}

TEST(Pictures, SizesBetweenRendersAndDisabledDrawings) {
    const QIcon button = picture(QStringLiteral("new"));
    struct Case {
        QSize asked;
        QSize given;
    };
    // Scaled down from the next larger render, never up beyond the largest.
    const Case cases[] = {
        {{32, 32}, {32, 32}}, {{48, 48}, {48, 48}}, {{20, 20}, {20, 20}}, {{128, 128}, {64, 64}}};
    for (const Case& c : cases) {
        EXPECT_EQ(button.actualSize(c.asked), c.given);
        EXPECT_EQ(button.pixmap(c.asked).size(), c.given);
    }

    // A button's own greyed drawing, and a greyed copy for a picture that has none.
    for (const QString& name : {QStringLiteral("new"), QStringLiteral("varoziz")}) {
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = picture(name);
        const QImage normal = icon.pixmap(32, 32, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(32, 32, QIcon::Disabled).toImage();
        ASSERT_EQ(disabled.size(), QSize(32, 32));
        EXPECT_NE(normal, disabled);
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                coloured += QColor(disabled.pixel(x, y)).hsvSaturation() > 60 ? 1 : 0;
        EXPECT_EQ(coloured, 0);
    }
    EXPECT_TRUE(QIcon(picture(QStringLiteral("no-such-picture"))).isNull());
}

// The window icon is compiled in as raw pixels: premultiplied ARGB, one 32-bit value a pixel.
// Read in another layout, colour would exceed coverage somewhere on its soft edges.
TEST(Pictures, RawPicturesArePremultipliedPixelsOfTheirSize) {
    ensureResources();
    for (int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QResource raw(QStringLiteral(":/icons/varoziz-%1.argb").arg(size));
        ASSERT_TRUE(raw.isValid());
        ASSERT_EQ(raw.size(), qint64(size) * size * 4);
        // The resource data need not be aligned to 32 bits.
        const uchar* pixels = raw.data();
        int edge = 0;
        for (int i = 0; i < size * size; ++i) {
            const auto p = qFromUnaligned<QRgb>(pixels + 4 * i);
            EXPECT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << "pixel " << i;
            edge += qAlpha(p) > 0 && qAlpha(p) < 255 ? 1 : 0;
        }
        EXPECT_GT(edge, 0);
    }
}

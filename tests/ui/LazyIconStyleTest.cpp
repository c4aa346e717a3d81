#include "platform/gui/LazyIconStyle.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace varoziz;

// The style draws every standard icon exactly as the style it wraps, the deferred ones too.
TEST(LazyIconStyle, StandardIconsLookAsTheWrappedStyleDrawsThem) {
    LazyIconStyle style;
    const QStyle* base = style.baseStyle();
    ASSERT_NE(base, nullptr);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowUp}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon lazy = style.standardIcon(which);
        const QIcon direct = base->standardIcon(which);
        ASSERT_FALSE(direct.isNull());
        EXPECT_FALSE(lazy.isNull());
        EXPECT_EQ(lazy.availableSizes(), direct.availableSizes());
        for (int size : {8, 16, 32}) {
            const QImage drawn = lazy.pixmap(size, size).toImage();
            EXPECT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, direct.pixmap(size, size).toImage()) << "at " << size;
        }
        // The copy an icon makes when it is changed keeps working.
        QIcon copy = lazy;
        copy.addPixmap(QPixmap(4, 4));
        EXPECT_FALSE(copy.pixmap(16, 16).isNull());
    }
}

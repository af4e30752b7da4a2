// The side-bar pictures at the display scales: the size of each picture, the drawing that the
// build rendered ahead of time, and its sharpness at ratio 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "side_bar.h"
#include "side_bar_drawing.h"

namespace {

// The share of pixels that are neither near black nor near white: the blur a stretch leaves.
double InBetweenGreyShare(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    int count = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            count += row[x] > 32 && row[x] < 223 ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (grey.width() * grey.height());
}

QImage Rgb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(SideBarPictureTest, HasTheDevicePixelsOfItsRatioAndTheDrawingPaintedNow) {
    // The build renders the listed ratios ahead of time; 1.75 is painted when asked for. The
    // comparison holds in a process like the program's at ratio 1: once any screen has another
    // ratio, Qt stops hinting glyphs, and text painted then differs by a pixel here and there.
    const std::pair<qreal, int> ratios[] = {{1, 25}, {1.25, 32}, {1.5, 38},
                                            {2, 50}, {3, 75},    {1.75, 44}};
    for (const auto& [ratio, pixels] : ratios) {
        for (int which = 0; which < kSideBarPictureCount; ++which) {
            const QPixmap picture = DrawSideBarPicture(which, ratio);
            EXPECT_EQ(picture.size(), QSize(pixels, pixels)) << ratio << " " << which;
            EXPECT_EQ(picture.devicePixelRatio(), ratio) << ratio << " " << which;
            EXPECT_EQ(Rgb(picture), PaintSideBarPicture(which, ratio)) << ratio << " " << which;
        }
    }
}

TEST(SideBarPictureTest, AtRatioTwoIsDrawnAnewNotStretched) {
    for (int which = 0; which < kSideBarPictureCount; ++which) {
        const QImage one = Rgb(DrawSideBarPicture(which, 1));
        const QImage two = Rgb(DrawSideBarPicture(which, 2));
        const QImage smooth = one.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage blocky = one.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Lines and glyphs stay as crisp as at 1: no more grey than there, and far less than a
        // smooth stretch (which greys a quarter to a half of every picture).
        EXPECT_LE(InBetweenGreyShare(two), InBetweenGreyShare(one)) << which;
        EXPECT_LT(InBetweenGreyShare(two), InBetweenGreyShare(smooth) / 2) << which;
        // Nor is it the 1× picture with every pixel doubled.
        EXPECT_NE(two, blocky.convertToFormat(QImage::Format_RGB32)) << which;
    }
}

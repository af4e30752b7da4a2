// A side-bar picture follows its window onto a screen of another device pixel ratio and back.
// Runs on the offscreen platform with two screens side by side, the second at twice the pixel
// density (ratio 2), so it has a main() of its own.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "side_bar.h"
#include "temp_folder.h"

namespace {

QImage Rgb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(SideBarScreenTest, FollowsItsWindowToAScreenOfAnotherRatio) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0]->devicePixelRatio(), 1);
    ASSERT_EQ(screens[1]->devicePixelRatio(), 2);

    QWidget window;
    auto* picture = new SideBarPicture(&window, "Image3", QPoint(8, 88), 2);
    window.setGeometry(QRect(screens[0]->geometry().topLeft() + QPoint(10, 10), QSize(41, 201)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(picture->objectName(), "Image3");
    EXPECT_EQ(picture->geometry(), QRect(8, 88, 25, 25));
    EXPECT_EQ(Rgb(picture->pixmap()), Rgb(DrawSideBarPicture(2, 1)));

    window.windowHandle()->setScreen(screens[1]);
    window.move(screens[1]->geometry().topLeft() + QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->pixmap().size() == QSize(50, 50); }));
    EXPECT_EQ(picture->pixmap().devicePixelRatio(), 2);
    EXPECT_EQ(Rgb(picture->pixmap()), Rgb(DrawSideBarPicture(2, 2)));

    window.windowHandle()->setScreen(screens[0]);
    window.move(screens[0]->geometry().topLeft() + QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->pixmap().size() == QSize(25, 25); }));
    EXPECT_EQ(Rgb(picture->pixmap()), Rgb(DrawSideBarPicture(2, 1)));
}

// Two screens for the offscreen platform, described in a file of a folder of the test's own.
int main(int argc, char** argv) {
    TempFolder folder;
    const std::filesystem::path config = folder / "screens.json";
    std::ofstream(config) << R"({"screens": [
        {"name": "ratio1", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
        {"name": "ratio2", "x": 800, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 192}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

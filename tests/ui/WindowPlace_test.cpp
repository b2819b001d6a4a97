/*
 * Checks that a window's recorded place survives reopening and that placing by codes reaches the
 * screen corner. FormPlace keeps the outer size, frame included, while a QWidget is resized by its
 * client area, so restoring must subtract the frame that saving adds. Repeated openings bring out
 * an error that would grow by one frame each time.
 */
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct WindowKind {
    const char* name;
    Qt::WindowFlags flags;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const WindowKind& kind, std::ostream* os) { *os << kind.name; }

class ReopenedWindow : public ::testing::TestWithParam<WindowKind> {};

// A window placed from its record, shown, and recorded again on closing, three times over: the
// record keeps the outer size, so each opening must take off exactly the frame the closing put on.
TEST_P(ReopenedWindow, KeepsItsSizeAndPlace)
{
    FormPlace place;
    InitFormPlace(place, QSize(300, 200), 0, 0);
    QSize client;
    QPoint at;
    for (int opening = 1; opening <= 3; ++opening) {
        auto window = std::make_unique<QWidget>(nullptr, GetParam().flags);
        RestoreWindowPlace(place, window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The first opening gives the reference that the later ones are compared with.
        if (opening == 1) {
            client = window->size();
            at = window->pos();
            EXPECT_EQ(window->frameGeometry().size(), QSize(300, 200)) << "the design size is the outer size";
        }
        EXPECT_EQ(window->size(), client) << "opening " << opening;
        EXPECT_EQ(window->pos(), at) << "opening " << opening;
        SaveWindowPlace(window.get(), place);
        EXPECT_EQ(QSize(place.Width, place.Height), QSize(300, 200)) << "opening " << opening;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReopenedWindow,
                         ::testing::Values(WindowKind{"Window", Qt::Window}, WindowKind{"Tool", Qt::Tool},
                                           WindowKind{"Dialog", Qt::Dialog}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(WindowPlace, PlacingByCodesUsesTheOuterSize)
{
    QWidget window(nullptr, Qt::Window);
    window.resize(200, 100);
    PlaceWindow(&window, 1, 1);
    const QRect free = window.screen()->availableGeometry();
    // Adds width and height because QRect::bottomRight() lies one pixel inside: for a 100 by 50
    // rectangle at 0,0 it is 99,49.
    EXPECT_EQ(window.pos() + QPoint(window.frameGeometry().width(), window.frameGeometry().height()),
              free.topLeft() + QPoint(free.width(), free.height()))
        << "bottom right: the frame ends at the corner of the free area";
}

} // namespace

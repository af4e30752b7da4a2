// The five side-bar pictures as drawings: black on white, 25 × 25 in window pixels, painted for
// a device pixel ratio so that their lines and glyphs fall on whole device pixels at every
// display scale. Needs only Qt GUI, so the build can render them ahead of time
// (side_bar_render.cpp) as well as the program at run time.
#pragma once

#include <QImage>

inline constexpr int kSideBarPictureCount = 5;
inline constexpr int kSideBarPictureSize = 25;  // in window pixels

// Device pixels each way for `ratio`: the picture's 25 window pixels, rounded up.
int SideBarPicturePixels(qreal ratio);

// Picture `which` (0 to 4) painted at `ratio`: an opaque image of SideBarPicturePixels(ratio)
// pixels each way whose device pixel ratio is `ratio`. At ratio 1 it is the 25 × 25 bitmap.
QImage PaintSideBarPicture(int which, qreal ratio);

#pragma once

namespace qz {

// Qt WebEngine makes the application's shared OpenGL context as the
// application starts, which maps the whole GL stack (the driver and its
// shader compiler, some 60 MB) into a program that draws nothing with GL
// until a web window opens. The program stands an uncreated context in for
// it at start and makes the real one just before the first web object.
class QZWebEngineGraphics
{
public:
    QZWebEngineGraphics() = delete;

    // Before the QApplication is constructed.
    static void deferSharedContext();
    // Before the first web profile, page or view is made; does nothing once
    // done or when start-up did not defer.
    static void makeSharedContext();
    // Whether the shared context still waits for the first web object.
    static bool isDeferred();
};

} // namespace qz

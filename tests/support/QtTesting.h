#pragma once
// Shared by the window tests. Their program's main (QtAppMain.cpp) makes the one Qt application
// before the first test, so no test needs to make one.
#include <QCoreApplication>
#include <QEvent>

// Lets closed windows, and objects left to deleteLater, go now instead of at the next event loop.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

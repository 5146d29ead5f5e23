#pragma once

#include <functional>

class QWidget;

// A quick cross-fade of a widget's content: change() runs at once and the old look fades out over the new
// one (a picture of it on top, going transparent). Nothing is animated when the widget is not shown.
class CrossFade
{
public:
    static constexpr int kDurationMs = 200;

    static void run(QWidget* target, const std::function<void()>& change, int durationMs = kDurationMs);
};

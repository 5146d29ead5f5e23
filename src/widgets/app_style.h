#pragma once

#include <QString>

// The application-wide style sheet (src/resources/app_style.qss) with its tokens filled in: the brand
// gradient and the palette's colours. The root applies it once; tests that show whole screens apply it too.
class AppStyle
{
public:
    static QString sheet();
};

#pragma once

#include <QString>
#include <QStringView>

#include <exception>

// Shown and logged error texts are at most this many characters, then "…".
inline constexpr qsizetype kErrorTextCap = 300;

// The error's text form shown by every screen: an HttpException's message, else the error's own rendering;
// bounded as boundedErrorText does.
QString errorText(std::exception_ptr error);
QString errorText(const std::exception& error);

// text without control characters (a line feed stays, a tab becomes a space) and without bidirectional
// formatting characters, cut to cap characters followed by "…" when longer. Service texts may hold anything.
QString boundedErrorText(QStringView text, qsizetype cap = kErrorTextCap);

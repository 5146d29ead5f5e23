#pragma once

#include <QString>

#include <exception>

// The error's text form shown by every screen: an HttpException's message, else the error's own rendering.
QString errorText(std::exception_ptr error);
QString errorText(const std::exception& error);

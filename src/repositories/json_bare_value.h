#pragma once

#include <QByteArrayView>
#include <QJsonValue>

#include <optional>

// Reads a body that holds one JSON text, number, true, false or null between JSON white space, straight
// from the body's bytes (QJsonDocument only reads objects and arrays at the top). It takes what the JSON
// parser takes for the one element of an array, with the same value: the same lenient escapes (a backslash
// before any other character stands for that character), numbers read the parser's way (an integer when it
// fits in 64 bits) and strict UTF-8 outside escapes.
class JsonBareValue
{
public:
    // The value, or none when the body is anything else (the caller then reports the parser's error).
    static std::optional<QJsonValue> read(QByteArrayView body);
};

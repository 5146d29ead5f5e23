#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How a phone sends a text: the alphabet, what it costs and, for Unicode, the characters that forced it.
enum class SmsAlphabet
{
    Gsm7,    // the GSM 03.38 default alphabet; extension characters take two septets
    Unicode, // UCS-2 / UTF-16: a character outside the BMP takes two units
};

struct SmsCost
{
    SmsAlphabet alphabet = SmsAlphabet::Gsm7;
    qsizetype units = 0;           // septets for GSM-7, UTF-16 code units for Unicode
    qsizetype parts = 0;           // 0 for an empty text
    QList<char32_t> unicodeCauses; // distinct characters outside GSM-7, in order of first appearance

    bool operator==(const SmsCost&) const = default;
};

// The cost of an SMS as the sending phone splits it: one part holds 160 septets or 70 units; a longer text
// goes in parts of 153 septets or 67 units, and neither an extension character (escape + character) nor a
// surrogate pair is split between two parts.
class SmsEncoding
{
public:
    static constexpr qsizetype kGsmSingle = 160;
    static constexpr qsizetype kGsmPart = 153;
    static constexpr qsizetype kUnicodeSingle = 70;
    static constexpr qsizetype kUnicodePart = 67;

    static SmsCost costOf(QStringView text);
    // "GSM-7 · 2 parts", "Unicode · 1 part — because of “ ” é" (at most a few characters named; spaces and
    // invisible characters as U+XXXX).
    static QString describe(const SmsCost& cost);

    static bool isGsmBasic(char32_t c);
    static bool isGsmExtension(char32_t c);
};

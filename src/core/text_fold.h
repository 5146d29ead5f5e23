#pragma once

#include <QString>
#include <QStringView>

// The forms text is compared in when clients are searched: lower case without accents, and phone numbers as
// their digits alone.
class TextFold
{
public:
    // Lower case, accents dropped ("Zoë Ångström" -> "zoe angstrom"); ASCII text takes a fast path.
    static QString fold(QStringView text);
    // The digits of a phone number without its leading zeros: "+254 712-345" and "0712345" -> "254712345" and
    // "712345", so a number typed with a trunk prefix finds the same number stored with its country code.
    static QString phoneDigits(QStringView text);
    // True when the text holds at least one digit and otherwise only what people type inside phone numbers
    // (spaces, "+", "-", ".", "(", ")").
    static bool looksLikePhone(QStringView text);
};

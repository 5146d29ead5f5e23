#pragma once

#include <QString>
#include <exception>

// How a failed send of a sending job is taken, and the words the job keeps for it.
struct SendJobError
{
    enum class Kind
    {
        Refused,   // will repeat: the plan's limit, a disabled or deleted device, 401; the job pauses
        Transient, // answered, nothing sent: 429, 5xx; that recipient is tried again later
        NoAnswer,  // time-out, connection lost, a broken answer: maybe sent; looked up before another try
    };

    Kind kind = Kind::Refused;
    QString reason;

    static SendJobError classify(std::exception_ptr error);
};

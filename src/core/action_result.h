#pragma once

#include <QString>

// How a state-holder operation ended, for the callers that must know (to close a dialog, to show a success
// message). A failure has already been published as the holder's error state when it has one; the error's
// text form comes along so that the caller can show it. State holders never throw to their callers.
struct ActionResult
{
    enum class Outcome
    {
        Succeeded,
        Failed,
        Ignored // not run: the holder was busy with the same operation
    };

    Outcome outcome = Outcome::Succeeded;
    QString error; // the error's text form when Failed

    static ActionResult success() { return {}; }
    static ActionResult failure(QString text) { return {Outcome::Failed, std::move(text)}; }
    static ActionResult ignored() { return {Outcome::Ignored, {}}; }

    bool succeeded() const { return outcome == Outcome::Succeeded; }
    bool failed() const { return outcome == Outcome::Failed; }

    bool operator==(const ActionResult&) const = default;
};

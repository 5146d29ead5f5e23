#pragma once

#include <QString>

// Where an import run stands, with its counts.
struct ImportRunState
{
    enum class Phase
    {
        Preparing,   // reading the journal (and the service's clients for rows left in flight)
        OfferResume, // an earlier run of the same file stopped part-way: continue it?
        Running,     // rows are being sent
        Finished,    // done, cancelled or stopped: the summary
    };

    Phase phase = Phase::Preparing;
    int total = 0; // rows to send (create and update)
    int done = 0;  // of those, rows with an outcome (earlier runs of the same file included)
    int created = 0;
    int updated = 0;
    int skipped = 0;          // duplicates and rows with errors, never sent
    int failed = 0;           // refused by the service or not answered in time
    double rowsPerSecond = 0; // in this run
    int secondsLeft = -1;     // -1: not known yet
    bool cancelling = false;  // Cancel pressed: the running requests finish, nothing new is sent
    bool cancelled = false;
    QString stopMessage; // the service's text when a plan limit stopped the run
    QString problem;     // what else went wrong (the journal, the campaigns)

    bool operator==(const ImportRunState&) const = default;
};

#pragma once

// A request got no complete answer within its time-out.
struct TimeOutEvent
{
};

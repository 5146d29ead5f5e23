#pragma once

#include <QString>

class AccountStore;
class FaultInjector;
class GatewaySimulator;
class ImageStore;
class Outbox;
class OtpStore;
class PlanLimits;
class SimDatabase;
class TokenStore;

// What the route classes share. `webAddress` ("http://127.0.0.1:PORT", no trailing
// slash) is filled in once the server listens.
struct SimServices
{
    SimDatabase& db;
    AccountStore& accounts;
    TokenStore& tokens;
    OtpStore& otps;
    PlanLimits& limits;
    ImageStore& images;
    Outbox& outbox;
    GatewaySimulator& gateway;
    FaultInjector& faults;
    QString webAddress;
};

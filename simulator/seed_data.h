#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>

class AccountStore;
class SimDatabase;

// The demo data set (`--seed demo`, the default on an empty database): a premium
// business with clients, campaigns, devices and their message history, templates,
// mail and short links; an administrator; pending, active and suspended customers.
// The fixed credentials are printed on the console, one line each.
class SeedData
{
public:
    struct Credential
    {
        QString label;
        QString email;
        QString password;
    };

    SeedData(SimDatabase& db, AccountStore& accounts);

    void seedDemo();
    static QList<Credential> credentials();

private:
    qint64 seedAccounts();
    QList<qint64> seedClients(qint64 userId);
    void seedCampaigns(qint64 userId, const QList<qint64>& clients);
    void seedDevices(qint64 userId);
    void seedTemplates(qint64 userId);
    void seedMail(qint64 userId);
    void seedShortLinks(qint64 userId);
    QString ago(double days);

    SimDatabase& m_db;
    AccountStore& m_accounts;
    QRandomGenerator m_random;
};

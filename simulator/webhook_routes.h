#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QJsonObject>
#include <optional>

struct SimServices;
class SimRouter;
class Validator;

// The webhook API for a business's own systems, authenticated by the account's webhook
// token in the "X-Webhook-Token" header (no bearer token):
//   POST /api/webhook/send-sms        {"phone", "message", "device_id"?, "template_data"?}
//   POST /api/webhook/send-bulk-sms   {"recipients": [phones], "message", "device_id"?, "template_data"?}
//   POST /api/webhook/send-email      {"to_email", "to_name"?, "subject"?, "template_slug"?,
//                                      "template_data"?, "body"?, "html_body"?}
//   POST /api/webhook/send-bulk-email {"recipients": [{"to_email", "to_name"?, "template_data"?}],
//                                      "subject"?, "template_slug"?, "template_data"?, "body"?, "html_body"?}
// SMS go out through the given device or the account's first enabled one. An account
// awaiting approval is answered 403, like on the bearer-token routes.
class WebhookRoutes
{
public:
    explicit WebhookRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static constexpr int kMaxBulk = 500;

private:
    struct Mail
    {
        QString subject;
        QString text;
        std::optional<QString> html;
    };

    SimResponse sendSms(SimRequest& request);
    SimResponse sendBulkSms(SimRequest& request);
    SimResponse sendEmail(SimRequest& request);
    SimResponse sendBulkEmail(SimRequest& request);

    std::optional<SimResponse> authenticate(SimRequest& request);
    SimResponse queueSms(SimRequest& request, const QStringList& phones, const QJsonObject& body,
                         Validator& v);
    // The mail's subject and bodies from a template or from the request; nothing when
    // `v` recorded an error.
    std::optional<Mail> composeMail(const SimRequest& request, Validator& v);
    static Mail render(const Mail& mail, const QJsonObject& data);

    SimServices& m_services;
};

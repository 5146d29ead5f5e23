#pragma once

#include "blocs/templates/template_choice_state.h"
#include "core/cubit.h"

#include <qcorotask.h>

class AuthRepository;
class TemplateRepository;

// The template selector's offer, loaded once: the templates of one kind, "SMS" unless told otherwise (a
// failure leaves the list empty, silently), and the signed-in user's name from the session store.
class TemplateChoiceCubit : public Cubit<TemplateChoiceState>
{
    Q_OBJECT
public:
    static inline const QString kSms = QStringLiteral("SMS");
    static inline const QString kEmail = QStringLiteral("Email");

    TemplateChoiceCubit(TemplateRepository& templates, AuthRepository& auth, QObject* parent = nullptr,
                        QString type = kSms);

    // Keeps the templates whose type is exactly the kind asked for, in the service's order.
    QCoro::Task<> loadTemplates();
    void loadUserName();

private:
    TemplateRepository& m_templates;
    AuthRepository& m_auth;
    QString m_type;
};

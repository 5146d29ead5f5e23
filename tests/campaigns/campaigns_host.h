#pragma once

#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "views/campaigns/campaigns_screen.h"
#include "widgets/app_style.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// What the home shell gives the campaigns screen: a window below the root's provided repositories.
class CampaignsHost
{
public:
    CampaignsHost(AuthRepository& auth, ServiceClient& service) : campaigns(service), templates(service)
    {
        window.resize(1100, 720);
        // The application's look, as the root sets it.
        window.setStyleSheet(AppStyle::sheet());
        auto* provided = new ProvidedObjects(&window);
        provided->provide(auth);
        provided->provide(service);
        provided->provide(campaigns);
        provided->provide(templates); // the SMS forms' template selector
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
    }

    CampaignsScreen* show()
    {
        auto* screen = new CampaignsScreen(&window);
        window.layout()->addWidget(screen);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the campaigns window was not exposed");
        return screen;
    }

    // The visible dialog of type D opened from the screen, once it is there.
    template <typename D> D* dialog(int timeoutMs = 10000) const
    {
        D* found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (D* d : window.findChildren<D*>())
                    if (d->isVisible())
                        found = d;
                return found != nullptr;
            },
            timeoutMs);
        return shown ? found : nullptr;
    }

    CampaignRepository campaigns;
    TemplateRepository templates;
    QWidget window;
};

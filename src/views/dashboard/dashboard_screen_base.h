#pragma once

#include "models/dashboard_stats.h"

#include <QWidget>

#include <optional>

class DashboardCubit;
class QScrollArea;
class QStackedWidget;

// What both dashboards share: their own DashboardCubit around the application's DashboardRepository, the
// counters loaded when the screen is first shown, a centred progress indicator in place of the whole screen
// until the load ends, then the content in one vertically scrolling area (built once).
class DashboardScreenBase : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardScreenBase(QWidget* parent);
    ~DashboardScreenBase() override;

    DashboardCubit& cubit() const { return *m_cubit; }

protected:
    // The content below the progress indicator, for the loaded counters (absent after a failure).
    virtual QWidget* buildContent(const std::optional<DashboardStats>& stats) = 0;
    void showEvent(QShowEvent* event) override;

private:
    void render();

    DashboardCubit* m_cubit;
    QStackedWidget* m_pages;
    QScrollArea* m_scroll;
    bool m_started = false;
    bool m_built = false;
};

/*
 * Hosts a dashboard's two pages in a stacked widget: a centred spinner while the counters load,
 * and a scroll area holding the content a subclass builds. The screen owns a DashboardCubit over
 * the repository provided above the parent. The cubit's changed signal drives render, and the
 * first show starts the load.
 */
#include "views/dashboard/dashboard_screen_base.h"

#include "blocs/dashboard/dashboard_cubit.h"
#include "core/provided_objects.h"
#include "repositories/dashboard_repository.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// The repository is looked up from parent, so the screen must be created inside the object that
// provides it.
DashboardScreenBase::DashboardScreenBase(QWidget* parent)
    : QWidget(parent), m_cubit(new DashboardCubit(ProvidedObjects::of<DashboardRepository>(parent), this)),
      m_pages(new QStackedWidget(this)), m_scroll(new QScrollArea(this))
{
    auto* loadingPage = new QWidget(this);
    auto* centre = new QGridLayout(loadingPage);
    auto* spinner = new SpinnerWidget(40, Palette::kBlue, loadingPage);
    spinner->setObjectName(QStringLiteral("dashboardProgress"));
    spinner->setAccessibleName(QStringLiteral("Loading"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);

    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the cards take the focus
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setStyleSheet(Palette::sheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: @pageBackground; }")));

    // Page order is fixed, because render uses index 0 for the spinner and index 1 for the scroll
    // area.
    m_pages->addWidget(loadingPage);
    m_pages->addWidget(m_scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_cubit, &CubitBase::changed, this, &DashboardScreenBase::render);
}

DashboardScreenBase::~DashboardScreenBase()
{
    m_cubit->close();
}

void DashboardScreenBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading starts on the first show only; later shows keep the current state.
    if (m_started)
        return;
    m_started = true;
    render();
    m_cubit->loadStats();
}

void DashboardScreenBase::render()
{
    const DashboardState& state = m_cubit->state();
    // Content is built at most once, and after that state changes only switch between the spinner
    // and the built content.
    if (state.loading || m_built) {
        m_pages->setCurrentIndex(state.loading ? 0 : 1);
        return;
    }
    m_built = true;
    QWidget* content = buildContent(state.stats);
    content->setObjectName(QStringLiteral("dashboardContent"));
    m_scroll->setWidget(content);
    m_pages->setCurrentIndex(1);
}

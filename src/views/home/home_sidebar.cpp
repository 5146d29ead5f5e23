/*
 * Builds the logo, a scrollable column of MenuItem entries taken from kEntries and filtered by
 * role, and a version label. redraw runs on every HomeCubit or AuthCubit change. It rebuilds the
 * entries only when the super-admin flag differs from the one they were built for, then marks the
 * entry whose type is selected. An entry click calls updateTab and emits entryChosen. updateWidth
 * widens the fixed width to fit the widest entry plus the scroll bar when one is needed.
 */
#include "views/home/home_sidebar.h"

#include "blocs/auth/auth_cubit.h"
#include "blocs/home/home_cubit.h"
#include "core/provided_objects.h"
#include "resources/bundled_image.h"
#include "views/home/home_shortcuts.h"
#include "views/home/menu_item.h"
#include "widgets/brand.h"
#include "widgets/plain_tool_tip.h"
#include "widgets/screen_shortcuts.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
enum class ShownTo
{
    everyone,
    notAdministrator,
    administratorOnly
};

struct Entry
{
    const char* label;
    const char* icon;
    HomeScreenType type;
    ShownTo shownTo;
};

// The menu, top to bottom.
constexpr Entry kEntries[] = {
    {"Dashboard", "dashboard", HomeScreenType::dashboard, ShownTo::everyone},
    {"Devices", "phone", HomeScreenType::gateway, ShownTo::everyone},
    {"Messages", "card", HomeScreenType::messages, ShownTo::notAdministrator},
    {"Clients", "contacts", HomeScreenType::clients, ShownTo::notAdministrator},
    {"Templates", "people_outline", HomeScreenType::templates, ShownTo::everyone},
    {"Campaigns", "campaign", HomeScreenType::campaigns, ShownTo::everyone},
    {"Short URLs", "link", HomeScreenType::shortUrls, ShownTo::everyone},
    {"Mailbox", "mail_outline", HomeScreenType::mailbox, ShownTo::everyone},
    {"API Settings", "api", HomeScreenType::apiSettings, ShownTo::everyone},
    {"Plan Management", "settings", HomeScreenType::planManagement, ShownTo::administratorOnly},
    {"Customers", "people", HomeScreenType::customers, ShownTo::administratorOnly},
    {"My Account", "account_circle", HomeScreenType::myAccount, ShownTo::notAdministrator},
};

// Entries for everyone always show, notAdministrator ones are hidden from super admins, and
// administratorOnly ones show only to them; for example, "Customers" appears only for a super
// admin.
bool shown(const Entry& entry, bool superAdmin)
{
    switch (entry.shownTo) {
    case ShownTo::everyone:
        return true;
    case ShownTo::notAdministrator:
        return !superAdmin;
    case ShownTo::administratorOnly:
        return superAdmin;
    }
    // Reached only for a value outside the enumerators.
    return false;
}
} // namespace

// The parent must provide both a HomeCubit and an AuthCubit.
HomeSidebar::HomeSidebar(QWidget* parent)
    : QWidget(parent), m_home(ProvidedObjects::of<HomeCubit>(parent)),
      m_auth(ProvidedObjects::of<AuthCubit>(parent))
{
    setObjectName(QStringLiteral("homeSidebar"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 12);
    layout->setSpacing(12);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("sidebarLogo"));
    logo->setPixmap(BundledImage::pixmap(QStringLiteral("logo"), QSize(70, 70), devicePixelRatioF()));
    logo->setFixedSize(70, 70);
    logo->setAccessibleName(QStringLiteral("Tavri SMS"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the entries take the focus
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* list = new QWidget(scroll);
    m_entriesLayout = new QVBoxLayout(list);
    m_entriesLayout->setContentsMargins(0, 0, 0, 0);
    m_entriesLayout->setSpacing(4);
    // The trailing stretch keeps the entries packed at the top; rebuildEntries inserts each entry
    // before it.
    m_entriesLayout->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    // A range change means the scroll bar may have appeared or gone, so the width is computed
    // again.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &HomeSidebar::updateWidth);

    auto* version = new QLabel(QStringLiteral("v") + QStringLiteral(TAVRI_VERSION), this);
    version->setObjectName(QStringLiteral("sidebarVersion"));
    version->setTextFormat(Qt::PlainText);
    version->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.6); font-size: 11px;"));
    layout->addWidget(version, 0, Qt::AlignHCenter);

    connect(&m_home, &CubitBase::changed, this, &HomeSidebar::redraw);
    connect(&m_auth, &CubitBase::changed, this, &HomeSidebar::redraw);
    redraw();
}

void HomeSidebar::redraw()
{
    const bool superAdmin = isSuperAdmin(m_auth.state());
    // Rebuilds only when the role differs from the one the entries were built for; otherwise only
    // the selection marks change.
    if (m_builtForSuperAdmin != superAdmin)
        rebuildEntries(superAdmin);
    const HomeScreenType selected = m_home.selected();
    // m_items and m_itemTypes are parallel lists that share each index.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(m_itemTypes[i] == selected);
}

void HomeSidebar::rebuildEntries(bool superAdmin)
{
    // Old entries go later: this may run inside one of their own click handlers.
    for (MenuItem* item : std::as_const(m_items)) {
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_itemTypes.clear();
    QWidget* list = m_entriesLayout->parentWidget();
    for (const Entry& entry : kEntries) {
        if (!shown(entry, superAdmin))
            continue;
        auto* item =
            new MenuItem(QString::fromLatin1(entry.icon), QString::fromLatin1(entry.label), false, list);
        // The object name uses the part of toString(type) after its first dot.
        item->setObjectName(QStringLiteral("menuItem_") + toString(entry.type).section(QLatin1Char('.'), 1));
        const HomeScreenType type = entry.type;
        connect(item, &QAbstractButton::clicked, this, [this, type] {
            m_home.updateTab(type);
            emit entryChosen();
        });
        // The first nine entries open with Ctrl+1 … Ctrl+9.
        if (m_items.size() < HomeShortcuts::kEntryKeys)
            setPlainToolTip(
                item, ScreenShortcuts::withKey(QString::fromLatin1(entry.label),
                                               QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + m_items.size()))));
        // Inserted at count − 1, just above the stretch, so the entries keep the order of
        // kEntries.
        m_entriesLayout->insertWidget(m_entriesLayout->count() - 1, item);
        m_items.append(item);
        m_itemTypes.append(type);
    }
    m_builtForSuperAdmin = superAdmin;
    updateWidth();
}

void HomeSidebar::updateWidth()
{
    int entries = 0;
    for (const MenuItem* item : std::as_const(m_items))
        entries = std::max(entries, item->fullWidth());
    const QMargins margins = layout()->contentsMargins();
    int width = margins.left() + entries + margins.right();
    // A maximum above 0 means the entries overflow, so the visible scroll bar's width is added.
    if (m_scroll->verticalScrollBar()->maximum() > 0)
        width += m_scroll->verticalScrollBar()->sizeHint().width();
    // Never narrower than kWidth; for example, margins of 8 and 8 around a 200 px entry give 216
    // when that exceeds kWidth.
    setFixedWidth(std::max(kWidth, width));
}

void HomeSidebar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brand::gradient(rect()));
}

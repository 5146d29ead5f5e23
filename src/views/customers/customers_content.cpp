/*
 * Switches the customers screen between four pages in one stacked layout (initial, loading, error,
 * loaded), chosen by render from a UsersState. Inside the loaded page a second stack shows the
 * card list or the empty message; showRows picks between them and updates the header's total
 * whenever the rows may have changed. The header's filter and sort signals go straight to the
 * model, which recomputes its rows from the loaded users. currentPage and messageText report which
 * page and text are showing.
 */
#include "views/customers/customers_content.h"

#include "views/customers/customer_list_model.h"
#include "views/customers/customer_list_view.h"
#include "views/customers/customers_header.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// Shared look for the error and empty messages: centred, wrapped, mouse-selectable plain text.
QLabel* messageLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // An error message is shown as given, not parsed as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 16px; color: @bodyText;")));
    return label;
}
} // namespace

CustomersContent::CustomersContent(QWidget* parent)
    : QWidget(parent), m_pages(new QStackedLayout(this)), m_model(new CustomerListModel(this))
{
    setObjectName(QStringLiteral("customersContent"));
    m_initial = new QWidget(this);
    m_initial->setObjectName(QStringLiteral("initial"));
    auto* spinner = new SpinnerWidget(40, Palette::kDarkBlue, this);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    // centred puts stretches above and below, so the spinner sits in the vertical middle of its
    // page.
    m_loading = centred(spinner, QStringLiteral("loading"));
    m_errorLabel = messageLabel(QStringLiteral("customersError"), this);
    m_error = centred(m_errorLabel, QStringLiteral("error"));

    m_loaded = new QWidget(this);
    m_loaded->setObjectName(QStringLiteral("loaded"));
    m_header = new CustomersHeader(m_loaded);
    m_empty = messageLabel(QStringLiteral("customersEmpty"), m_loaded);
    m_empty->setText(QStringLiteral("No customers found"));
    m_list = new CustomerListView(m_model, m_loaded);
    // The list and the empty label share rowsHost's stacked layout: only one shows, filling the
    // space under the header.
    auto* rowsHost = new QWidget(m_loaded);
    m_rows = new QStackedLayout(rowsHost);
    m_rows->addWidget(m_list);
    m_rows->addWidget(m_empty);
    auto* loadedLayout = new QVBoxLayout(m_loaded);
    loadedLayout->setContentsMargins(0, 0, 0, 0);
    loadedLayout->setSpacing(12);
    loadedLayout->addWidget(m_header);
    // Stretch 1 gives the rows all spare height; the header keeps its own.
    loadedLayout->addWidget(rowsHost, 1);

    for (QWidget* page : {m_initial, m_loading, m_error, m_loaded})
        m_pages->addWidget(page);
    // The blank initial page shows until render gets a state.
    m_pages->setCurrentWidget(m_initial);

    connect(m_header, &CustomersHeader::filterChanged, this, [this](CustomerFilter filter) {
        m_model->setFilter(filter);
        // showRows follows every change, so the total and the empty message match the new row
        // count.
        showRows();
    });
    connect(m_header, &CustomersHeader::sortChanged, this, [this](CustomerSort sort) {
        m_model->setSort(sort);
        showRows();
    });
}

QWidget* CustomersContent::centred(QWidget* child, const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(child);
    layout->addStretch();
    return page;
}

void CustomersContent::showRows()
{
    const int count = m_model->rowCount();
    m_header->setTotal(count);
    // Zero rows, whether none loaded or the filter hid all, shows "No customers found"; the cast
    // gives both branches one pointer type.
    m_rows->setCurrentWidget(count == 0 ? static_cast<QWidget*>(m_empty) : m_list);
}

void CustomersContent::render(const UsersState& state)
{
    // An error or a new load leaves the model's users, filter and sort as they were; only a loaded
    // state replaces the users.
    if (std::holds_alternative<UsersInitial>(state)) {
        m_pages->setCurrentWidget(m_initial);
    } else if (std::holds_alternative<UsersLoading>(state)) {
        m_pages->setCurrentWidget(m_loading);
    } else if (const auto* error = std::get_if<UsersError>(&state)) {
        m_errorLabel->setText(QStringLiteral("Error: ") + error->message);
        m_pages->setCurrentWidget(m_error);
    } else if (const auto* loaded = std::get_if<UsersLoaded>(&state)) {
        // setUsers keeps the current filter and sort, so showRows counts the new list under them.
        m_model->setUsers(loaded->users);
        showRows();
        m_pages->setCurrentWidget(m_loaded);
    }
}

QString CustomersContent::currentPage() const
{
    QWidget* page = m_pages->currentWidget();
    // The loaded page reports its inner choice; every other page reports its object name.
    if (page == m_loaded)
        return m_rows->currentWidget() == m_empty ? QStringLiteral("empty") : QStringLiteral("list");
    return page->objectName();
}

QString CustomersContent::messageText() const
{
    const QString page = currentPage();
    if (page == QLatin1String("error"))
        return m_errorLabel->text();
    if (page == QLatin1String("empty"))
        return m_empty->text();
    // Pages without a message give an empty string.
    return {};
}

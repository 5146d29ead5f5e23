/*
 * Shows one of four pages in a stacked layout, chosen by the clients state: an empty initial page,
 * a centred spinner, a message page shared by errors and the empty list, and the table in a card
 * panel. The constructor builds all four pages once, and render only switches between them. For
 * the two message cases, render also rewrites the label's text and the message page's "kind"
 * property. The table model is created here and handed to the table, so render feeds a loaded list
 * straight into it. currentPage and messageText read back which page is up, naming the message
 * page by its kind rather than its objectName.
 */
#include "views/clients/clients_content.h"

#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"
#include "widgets/card_panel.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

ClientsContent::ClientsContent(QWidget* parent)
    : QWidget(parent), m_pages(new QStackedLayout(this)), m_model(new ClientsTableModel(this))
{
    setObjectName(QStringLiteral("clientsContent"));
    m_initial = new QWidget(this);
    m_initial->setObjectName(QStringLiteral("initial"));

    auto* spinner = new SpinnerWidget(40, Palette::kDarkBlue, this);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    m_loading = centred(spinner, QStringLiteral("loading"), Qt::AlignCenter);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("clientsMessage"));
    // Plain text: an error message shows exactly as given, with any markup left as literal
    // characters.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messageLabel->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 16px; color: @bodyText;")));
    // Full width (the text is centred inside): a word-wrapped label squeezed to its hint loses lines.
    m_message = centred(m_messageLabel, QStringLiteral("message"), {});

    m_panel = new CardPanel(this);
    m_panel->setObjectName(QStringLiteral("table"));
    m_table = new ClientsTable(m_model, m_panel);
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_table);

    // The order of addition does not matter to the rest of this class: pages are picked by widget,
    // never by index.
    for (QWidget* page : {m_initial, m_loading, m_message, static_cast<QWidget*>(m_panel)})
        m_pages->addWidget(page);
    m_pages->setCurrentWidget(m_initial);
}

// The stretches above and below keep the child vertically centred; alignment places it
// horizontally, and an empty alignment lets it take the full width.
QWidget* ClientsContent::centred(QWidget* child, const QString& name, Qt::Alignment alignment)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(child, 0, alignment);
    layout->addStretch();
    return page;
}

void ClientsContent::render(const ClientsState& state)
{
    if (std::holds_alternative<ClientsInitial>(state)) {
        m_pages->setCurrentWidget(m_initial);
    } else if (std::holds_alternative<ClientsLoading>(state)) {
        m_pages->setCurrentWidget(m_loading);
    } else if (const auto* error = std::get_if<ClientsError>(&state)) {
        m_messageLabel->setText(QStringLiteral("Error: ") + error->message);
        m_message->setProperty("kind", QStringLiteral("error"));
        m_pages->setCurrentWidget(m_message);
    } else if (const auto* loaded = std::get_if<ClientsLoaded>(&state)) {
        // The finder may have shown this very list already, filtered and sorted.
        if (!m_model->clients().isSharedWith(loaded->clients) || loaded->clients.isEmpty())
            m_model->setClients(loaded->clients);
        // An empty list still resets the model above, even when it shares data with the model's
        // list, so no filtered rows from earlier remain behind the message page.
        if (loaded->clients.isEmpty()) {
            m_messageLabel->setText(QStringLiteral("No clients available"));
            m_message->setProperty("kind", QStringLiteral("empty"));
            m_pages->setCurrentWidget(m_message);
        } else {
            m_pages->setCurrentWidget(m_panel);
        }
    }
}

QString ClientsContent::currentPage() const
{
    QWidget* page = m_pages->currentWidget();
    // The message page serves both errors and the empty list, so its "kind" property, not its
    // objectName, tells them apart.
    if (page == m_message)
        return m_message->property("kind").toString();
    return page->objectName();
}

QString ClientsContent::messageText() const
{
    return m_pages->currentWidget() == m_message ? m_messageLabel->text() : QString();
}

/*
 * Shows the short-link list and drives its actions through a ShortUrlsCubit built on the parent's
 * provided ServiceClient. Each change of the cubit runs render(), which maps the state variant
 * onto ListStatePages (initial, progress, error, empty note or list) and refills the model. A
 * click on a card becomes "delete" or "copy" by hit-testing the delegate's own button rectangles.
 * The context menu, the create dialog and the delete confirmation all lead back to the cubit.
 * Dialogs and menus are made per use with WA_DeleteOnClose, and the destructor closes the cubit.
 */
#include "views/short_urls/short_urls_screen.h"

#include "blocs/short_urls/short_urls_cubit.h"
#include "core/error_text.h"
#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/provided_objects.h"
#include "repositories/service_client.h"
#include "views/short_urls/create_short_url_dialog.h"
#include "views/short_urls/short_url_list_model.h"
#include "views/short_urls/url_card.h"
#include "views/short_urls/url_card_delegate.h"
#include "widgets/button_style.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/icons.h"
#include "widgets/list_state_pages.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Merges several lambdas into one callable with all their operator() overloads visible, so
// std::visit in render() picks the lambda matching each state type.
template <typename... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
} // namespace

// The ServiceClient is looked up from parent, so the screen must be created under a parent that
// can reach one.
ShortUrlsScreen::ShortUrlsScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new ShortUrlsCubit(ProvidedObjects::of<ServiceClient>(parent), this)),
      m_create(new QPushButton(QStringLiteral("Create Short URL"), this))
{
    setObjectName(QStringLiteral("shortUrlsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#shortUrlsScreen { background: @pageBackground; }")));

    auto* title = new QLabel(QStringLiteral("Short URLs"), this);
    title->setObjectName(QStringLiteral("shortUrlsTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    m_create->setObjectName(QStringLiteral("createShortUrlButton"));
    m_create->setAccessibleName(QStringLiteral("Create Short URL"));
    ScreenShortcuts::markAdd(m_create, QStringLiteral("Create Short URL"));
    m_create->setIcon(Icons::icon(QStringLiteral("add"), Qt::white));
    m_create->setIconSize(QSize(20, 20));
    ButtonStyle::makeDark(m_create);
    connect(m_create, &QPushButton::clicked, this, &ShortUrlsScreen::showCreateDialog);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_create);

    m_model = new ShortUrlListModel(this);
    m_list = new CardListView(this);
    m_list->setObjectName(QStringLiteral("shortUrlList"));
    m_list->setAccessibleName(QStringLiteral("Short URLs"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new UrlCardDelegate(m_list));
    m_list->setStyleSheet(Palette::sheet(QStringLiteral("#shortUrlList { background: @pageBackground; }")));
    // Maps a click inside a row to an action name, using the same static rectangles the delegate
    // paints with, so the clickable areas match the drawn buttons. Whether the row has a title is
    // needed because a title moves both buttons down. An empty string means no action.
    m_list->setActionAt([this](const QModelIndex& index, const QPoint& pos) {
        const QRect row = m_list->visualRect(index);
        const bool hasTitle = !index.data(ShortUrlListModel::TitleRole).isNull();
        if (UrlCardDelegate::deleteButtonRect(row, hasTitle).contains(pos))
            return QStringLiteral("delete");
        if (UrlCardDelegate::copyButtonRect(row, hasTitle).contains(pos))
            return QStringLiteral("copy");
        return QString();
    });
    // Unknown action names are ignored; the row is checked against the model again in
    // confirmDelete and copyLink.
    connect(m_list, &CardListView::actionRequested, this, [this](int row, const QString& action) {
        if (action == QLatin1String("delete"))
            confirmDelete(row);
        else if (action == QLatin1String("copy"))
            copyLink(row);
    });
    connect(m_list, &CardListView::menuRequested, this, &ShortUrlsScreen::showMenu);

    m_body = new ListStatePages(m_list, QStringLiteral("shortUrlsMessage"), this);
    m_body->setFocusFallback(m_create);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(16);
    layout->addLayout(header);
    layout->addWidget(m_body, 1);

    // Connected before the first render() and loadUrls(), so no state published by the load is
    // missed.
    connect(m_cubit, &CubitBase::changed, this, &ShortUrlsScreen::render);
    // Draws the cubit's starting state at once, before any load result arrives.
    render();
    m_cubit->loadUrls();
}

ShortUrlsScreen::~ShortUrlsScreen()
{
    // Closes the cubit while the screen still exists; the cubit object is deleted afterwards as a
    // child of this widget.
    m_cubit->close();
}

QLabel* ShortUrlsScreen::messageLabel() const
{
    return m_body->messageLabel();
}

void ShortUrlsScreen::render()
{
    std::visit(Overloaded{
                   [&](const ShortUrlsInitial&) { m_body->showInitial(); },
                   [&](const ShortUrlsLoading&) { m_body->showProgress(); },
                   [&](const ShortUrlsError& error) {
                       // An error shows twice, as a red message bar and as the page's text, each
                       // bounded by boundedErrorText.
                       MessageBar::showError(this, boundedErrorText(error.message));
                       m_body->showMessage(QStringLiteral("Error: ") + boundedErrorText(error.message));
                   },
                   [&](const ShortUrlsLoaded& loaded) {
                       // The current row is read before setUrls resets the model and clears it,
                       // then restored clamped to the new last row: row 7 in a list refreshed to 5
                       // links becomes row 4. A list that becomes empty keeps no current row.
                       const int currentRow = m_list->currentIndex().row();
                       m_model->setUrls(loaded.urls);
                       if (currentRow >= 0 && m_model->rowCount() > 0)
                           m_list->setCurrentIndex(
                               m_model->index(qMin(currentRow, m_model->rowCount() - 1), 0));
                       if (loaded.urls.isEmpty())
                           m_body->showMessage(QStringLiteral("No URLs yet"));
                       else
                           m_body->showList();
                   },
               },
               m_cubit->state());
}

void ShortUrlsScreen::showCreateDialog()
{
    auto* dialog = new CreateShortUrlDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CreateShortUrlDialog::createRequested, this,
            [this](const QString& originalUrl, const std::optional<QString>& title) {
                // The create result arrives asynchronously through QCoro with this screen as
                // context, so a result that comes after the screen is gone is dropped. Only a true
                // result shows the success bar; a false one shows nothing here.
                QCoro::connect(m_cubit->createUrl(originalUrl, title), this, [this](bool created) {
                    if (created)
                        MessageBar::show(this, QStringLiteral("Short URL created successfully"),
                                         MessageBar::Kind::Success);
                });
            });
    dialog->open();
}

void ShortUrlsScreen::copyLink(int row)
{
    // Rows outside the model are ignored, so a stale row number from the view does nothing.
    if (row >= 0 && row < m_model->rowCount())
        copyText(UrlCard::shortLink(m_model->urlAt(row)));
}

void ShortUrlsScreen::copyText(const QString& link)
{
    PlatformServices::clipboard().setText(link);
    MessageBar::show(this, QStringLiteral("Copied to clipboard"));
}

void ShortUrlsScreen::confirmDelete(int row)
{
    // The row is turned into the link's id now, so the later confirmation deletes by id even if a
    // refresh shifts the rows in between.
    if (row >= 0 && row < m_model->rowCount())
        confirmDeleteUrl(m_model->urlAt(row).id);
}

void ShortUrlsScreen::confirmDeleteUrl(qint64 id)
{
    auto* dialog =
        new ConfirmDeleteDialog(QStringLiteral("Delete Short URL"),
                                QStringLiteral("Are you sure you want to delete this short URL?"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Connected with this screen as context: a screen that has gone deletes nothing.
    connect(dialog, &QDialog::accepted, this, [this, id] { m_cubit->deleteUrl(id); });
    dialog->open();
}

void ShortUrlsScreen::showMenu(int row, const QPoint& globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copied by value, so the menu's actions still work if the model is reset while the menu is
    // open.
    const ShortUrl url = m_model->urlAt(row);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Copy short link"), this,
                    [this, url] { copyText(UrlCard::shortLink(url)); });
    menu->addAction(QStringLiteral("Delete"), this, [this, id = url.id] { confirmDeleteUrl(id); });
    // popup() returns at once; WA_DeleteOnClose frees the menu after it closes.
    menu->popup(globalPos);
}

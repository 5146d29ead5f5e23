/*
 * Builds the campaign step as two stacked pages: a centred spinner, and a content page with
 * search, Select All, a divider, the list and an empty label. All selection state lives in
 * m_choice. The search field sets its search text, the Select All box and the list's checks change
 * its selection, and CampaignListModel reads it back. refilter runs after every change to
 * campaigns or search text; it reloads the model, shows either the list or the empty label, and
 * sizes the list. syncSelectAll copies the choice's select-all flag back onto the box after each
 * edit.
 */
#include "views/clients/campaign_selection_view.h"

#include "views/clients/campaign_entry_delegate.h"
#include "views/clients/campaign_list_model.h"
#include "views/clients/clients_style.h"
#include "widgets/check_list_view.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

CampaignSelectionView::CampaignSelectionView(QWidget* parent)
    : QWidget(parent), m_pages(new QStackedLayout(this)), m_model(new CampaignListModel(m_choice, this))
{
    setObjectName(QStringLiteral("campaignSelection"));

    m_loadingPage = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(m_loadingPage);
    auto* spinner = new SpinnerWidget(32, ClientsStyle::darkBlue(), m_loadingPage);
    spinner->setAccessibleName(QStringLiteral("Loading campaigns"));
    loadingLayout->addStretch();
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch();

    m_contentPage = new QWidget(this);
    auto* layout = new QVBoxLayout(m_contentPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_search = new QLineEdit(m_contentPage);
    m_search->setObjectName(QStringLiteral("campaignSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search campaigns..."));
    m_search->setAccessibleName(QStringLiteral("Search campaigns..."));
    DialogKeys::markSearchField(m_search);
    // Captioned like the dialog's other fields.
    layout->addWidget(
        DialogStyle::fieldLabel(QStringLiteral("Select Campaigns (Optional)"), m_contentPage, m_search));
    QAction* searchIcon = m_search->addAction(
        Icons::icon(QStringLiteral("search"), ClientsStyle::mutedText()), QLineEdit::LeadingPosition);
    searchIcon->setText(QStringLiteral("Search campaigns..."));
    // Triggering the leading search icon only moves focus into the field.
    connect(searchIcon, &QAction::triggered, m_search, [this] { m_search->setFocus(); });
    layout->addWidget(m_search);

    m_selectAll = new QCheckBox(QStringLiteral("Select All"), m_contentPage);
    m_selectAll->setObjectName(QStringLiteral("selectAllBox"));
    m_selectAll->setStyleSheet(QStringLiteral("QCheckBox { font-size: 14px; padding: 4px 8px; }"));
    layout->addWidget(m_selectAll, 0, Qt::AlignLeft);

    auto* divider = new QFrame(m_contentPage);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(Palette::sheet(QStringLiteral("color: @border;")));
    layout->addWidget(divider);

    m_list = new CheckListView(m_contentPage);
    m_list->setObjectName(QStringLiteral("campaignList"));
    m_list->setAccessibleName(QStringLiteral("Campaigns"));
    m_list->setModel(m_model);
    // The delegate is parented to the list, so it is deleted with the list.
    m_list->setItemDelegate(new CampaignEntryDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // With no edit triggers, check changes come only through the delegate's editorEvent.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setProperty("clickable", true);
    layout->addWidget(m_list);

    m_empty = new QLabel(QStringLiteral("No campaigns available"), m_contentPage);
    m_empty->setObjectName(QStringLiteral("noCampaignsLabel"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(
        Palette::sheet(QStringLiteral("color: @mutedText; font-size: 14px; padding: 16px;")));
    layout->addWidget(m_empty);
    layout->addStretch();

    m_pages->addWidget(m_loadingPage);
    m_pages->addWidget(m_contentPage);
    // The content page shows first; only setLoading switches to the spinner.
    m_pages->setCurrentWidget(m_contentPage);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_choice.setSearchText(text);
        refilter();
    });
    // clicked, not toggled: only the user's own clicks change the selection.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        m_choice.setSelectAll(checked);
        // The model is told its checks changed because the choice was edited directly, bypassing
        // setData.
        m_model->refreshChecks();
        // The box is then set from the choice's own flag rather than from the click.
        syncSelectAll();
    });
    // Each single-row edit makes the box follow, for example unchecking it once one campaign is
    // unchecked.
    connect(m_model, &CampaignListModel::selectionEdited, this, &CampaignSelectionView::syncSelectAll);
    // Runs once at construction, so the list height and the choice between list and empty label
    // are set before any campaigns arrive.
    refilter();
}

void CampaignSelectionView::setLoading(bool loading)
{
    // Only the flag and page change here; setCampaigns does not leave the spinner, so callers must
    // also call setLoading(false).
    m_isLoading = loading;
    m_pages->setCurrentWidget(loading ? m_loadingPage : m_contentPage);
}

void CampaignSelectionView::setCampaigns(QList<Campaign> campaigns)
{
    m_choice.setCampaigns(std::move(campaigns));
    refilter();
}

void CampaignSelectionView::refilter()
{
    m_model->refresh();
    const int rows = m_model->rowCount();
    m_list->setVisible(rows > 0);
    m_empty->setVisible(rows == 0);
    // Each row is kRowHeight high plus 2, capped at kListMaxHeight: 3 rows give 3 * 48 + 2 = 146,
    // while 5 rows give 242, which is cut to 200 and the list scrolls.
    m_list->setFixedHeight(qMin(kListMaxHeight, rows * CampaignEntryDelegate::kRowHeight + 2));
}

void CampaignSelectionView::syncSelectAll()
{
    // setChecked emits toggled but not clicked, so this does not re-enter the Select All handler.
    m_selectAll->setChecked(m_choice.selectAll());
}

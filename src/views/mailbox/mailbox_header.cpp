/*
 * Builds the mailbox header row and turns user actions on its controls into signals: the Inbox and
 * Sent segments, Compose, the search field with its leading icon, and the read filter. The signals
 * come from clicked, activated, returnPressed and the icon's trigger. setChecked and
 * setCurrentIndex emit none of these, so showQuery can set the controls to the current query
 * without asking for a load. The title and segments form one part and compose, search and filter
 * another, and HeadingRowLayout places the two.
 */
#include "views/mailbox/mailbox_header.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/field_combo_box.h"
#include "widgets/heading_row_layout.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
QPushButton* segment(const QString& text, const QString& icon, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // The button is checkable so the exclusive group below marks which list is current.
    button->setCheckable(true);
    button->setIcon(Icons::icon(icon, Palette::kDarkBlue));
    button->setIconSize(QSize(18, 18));
    return button;
}

// The filter's entries and the read state each stands for.
std::optional<bool> filterValue(int index)
{
    // Index 0 ("All") and any other index give no value, meaning no read filter; showQuery maps
    // the values back the other way.
    if (index == 1)
        return false; // "Unread"
    if (index == 2)
        return true; // "Read"
    return std::nullopt;
}
} // namespace

MailboxHeader::MailboxHeader(QWidget* parent)
    : QWidget(parent),
      m_inbox(segment(QStringLiteral("Inbox"), QStringLiteral("inbox"), QStringLiteral("inboxTab"), this)),
      m_sent(segment(QStringLiteral("Sent"), QStringLiteral("send"), QStringLiteral("sentTab"), this)),
      m_compose(new QPushButton(QStringLiteral("Compose"), this)), m_search(new QLineEdit(this)),
      m_filter(new FieldComboBox(this))
{
    setObjectName(QStringLiteral("mailboxHeader"));
    auto* title = new QLabel(QStringLiteral("Mailbox"), this);
    title->setObjectName(QStringLiteral("mailboxTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));

    auto* group = new QButtonGroup(this);
    // Checking one segment unchecks the other, and Inbox starts checked.
    group->setExclusive(true);
    group->addButton(m_inbox);
    group->addButton(m_sent);
    m_inbox->setChecked(true);
    auto* segments = new QWidget(this);
    segments->setObjectName(QStringLiteral("mailboxSegments"));
    segments->setAttribute(Qt::WA_StyledBackground);
    segments->setStyleSheet(Palette::sheet(QStringLiteral(
        "#mailboxSegments { border: 1px solid @fieldBorder; border-radius: 8px; background: white; }"
        "QPushButton { border: none; border-radius: 6px; padding: 7px 14px; color: @darkBlue;"
        " font-size: 14px; font-weight: 600; background: transparent; }"
        "QPushButton:hover { background: @lightBlue; }"
        "QPushButton:checked { background: @lightBlueBorder; }"
        "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 5px 12px; }")));
    auto* segmentsLayout = new QHBoxLayout(segments);
    segmentsLayout->setContentsMargins(3, 3, 3, 3);
    segmentsLayout->setSpacing(2);
    segmentsLayout->addWidget(m_inbox);
    segmentsLayout->addWidget(m_sent);
    // The connection uses clicked, not toggled, so a segment asks for its list only when pressed,
    // and pressing the already-checked one asks again.
    connect(m_inbox, &QPushButton::clicked, this, &MailboxHeader::inboxRequested);
    connect(m_sent, &QPushButton::clicked, this, &MailboxHeader::sentRequested);

    m_compose->setObjectName(QStringLiteral("composeButton"));
    m_compose->setAccessibleName(QStringLiteral("Compose"));
    m_compose->setIcon(Icons::icon(QStringLiteral("edit"), Qt::white));
    m_compose->setIconSize(QSize(18, 18));
    ButtonStyle::makeDark(m_compose);
    connect(m_compose, &QPushButton::clicked, this, &MailboxHeader::composeRequested);
    ScreenShortcuts::markAdd(m_compose, QStringLiteral("Compose"));

    m_search->setObjectName(QStringLiteral("mailboxSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search emails..."));
    // Enter here only searches.
    DialogKeys::markSearchField(m_search);
    ScreenShortcuts::markSearch(m_search, QStringLiteral("Search emails"));
    m_search->setAccessibleName(QStringLiteral("Search emails"));
    // 300 wide when there is room; narrower in a narrow window rather than widening it.
    m_search->setMaximumWidth(300);
    m_search->setMinimumWidth(120);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QAction* searchIcon = m_search->addAction(Icons::icon(QStringLiteral("search"), Palette::kMutedText),
                                              QLineEdit::LeadingPosition);
    searchIcon->setText(QStringLiteral("Search"));
    // Clicking the search icon submits the field's text just as Enter does in the connect below.
    connect(searchIcon, &QAction::triggered, this, [this] { emit searchSubmitted(m_search->text()); });
    // The field draws the icon as a small button of its own, which is named after nothing.
    for (QAbstractButton* button : m_search->findChildren<QAbstractButton*>())
        button->setAccessibleName(searchIcon->text());
    connect(m_search, &QLineEdit::returnPressed, this, [this] { emit searchSubmitted(m_search->text()); });

    m_filter->setObjectName(QStringLiteral("readFilter"));
    m_filter->setAccessibleName(QStringLiteral("Read filter"));
    m_filter->addItems({QStringLiteral("All"), QStringLiteral("Unread"), QStringLiteral("Read")});
    m_filter->setMinimumWidth(110);
    // activated fires only on a user choice, not on setCurrentIndex, so showQuery's updates are
    // not sent back out.
    connect(m_filter, &QComboBox::activated, this,
            [this](int index) { emit readFilterChosen(filterValue(index)); });

    auto* lead = new QWidget(this);
    auto* leadLayout = new QHBoxLayout(lead);
    leadLayout->setContentsMargins(0, 0, 0, 0);
    leadLayout->setSpacing(12);
    leadLayout->addWidget(title);
    leadLayout->addSpacing(8);
    leadLayout->addWidget(segments);
    // The stretch keeps the title and segments at the left of their part.
    leadLayout->addStretch();
    auto* trail = new QWidget(this);
    auto* trailLayout = new QHBoxLayout(trail);
    trailLayout->setContentsMargins(0, 0, 0, 0);
    trailLayout->setSpacing(12);
    // Only the search field takes the room it is given.
    m_compose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_filter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    trailLayout->addWidget(m_compose);
    trailLayout->addWidget(m_search);
    trailLayout->addWidget(m_filter);
    // Free space goes to the search field first (up to its 300), then between the two parts; in a narrow
    // window the compose button, search and filter go under the title.
    auto* layout = new HeadingRowLayout(this, 12);
    layout->addWidget(lead);
    layout->addWidget(trail);
}

// Brings the controls in line with the query without emitting the header's signals: the segment is
// set through setChecked, the filter is hidden for Sent, and its index is set under a signal
// blocker.
void MailboxHeader::showQuery(const MailboxQuery& query)
{
    (query.sent ? m_sent : m_inbox)->setChecked(true);
    // Focus never stays on a control that goes away.
    if (query.sent && m_filter->hasFocus())
        m_sent->setFocus();
    // The read filter is hidden for the Sent list because it applies to the Inbox only.
    m_filter->setVisible(!query.sent);
    const QSignalBlocker blockFilter(m_filter);
    // No filter gives 0 ("All"), true gives 2 ("Read") and false gives 1 ("Unread"), which
    // reverses filterValue.
    m_filter->setCurrentIndex(!query.isRead ? 0 : *query.isRead ? 2 : 1);
    // The text is replaced only when it differs, so a field that already matches keeps its cursor
    // position.
    if (m_search->text() != query.search)
        m_search->setText(query.search);
}

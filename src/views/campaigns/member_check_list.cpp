/*
 * Puts a MemberCheckListModel and a MemberCheckDelegate into a styled list view and forwards check
 * updates to the model. The list re-emits the model's checkToggled, and the owner answers by
 * calling updateChecks, setAllChecked or setChecked. Without fixedHeight, the list's height
 * follows its row count and is recalculated after each setRows.
 */
#include "views/campaigns/member_check_list.h"

#include "views/campaigns/member_check_delegate.h"
#include "views/campaigns/member_check_list_model.h"

MemberCheckList::MemberCheckList(const QString& accessibleName, int maxHeight, bool fixedHeight,
                                 QWidget* parent)
    : CheckListView(parent), m_model(new MemberCheckListModel(this)), m_maxHeight(maxHeight),
      m_fixedHeight(fixedHeight)
{
    setObjectName(QStringLiteral("memberList"));
    setAccessibleName(accessibleName);
    setModel(m_model);
    setItemDelegate(new MemberCheckDelegate(this));
    setMouseTracking(true);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setProperty("clickable", true);
    setStyleSheet(QStringLiteral("QListView { border: none; background: white; outline: none; }"));
    // A list that grows with its rows starts at zero height and gets its real height only in
    // setRows.
    if (fixedHeight)
        setFixedHeight(maxHeight);
    else
        setFixedHeight(0);
    // The forwarded toggle is only a request; no check mark has changed when this signal fires.
    connect(m_model, &MemberCheckListModel::checkToggled, this, &MemberCheckList::checkToggled);
}

void MemberCheckList::setRows(QList<MemberRow> rows)
{
    m_model->setRows(std::move(rows));
    if (!m_fixedHeight)
        setFixedHeight(sizeHint().height()); // the dialog around it follows
}

void MemberCheckList::updateChecks(const std::function<bool(qint64)>& isChecked)
{
    m_model->updateChecks(isChecked);
}

void MemberCheckList::setAllChecked(bool checked)
{
    m_model->setAllChecked(checked);
}

void MemberCheckList::setChecked(qint64 id, bool checked)
{
    m_model->setChecked(id, checked);
}

QSize MemberCheckList::sizeHint() const
{
    // As high as the rows need, up to the limit: a short list leaves no empty band above the buttons.
    const int rows = m_model->rowCount();
    const int height =
        m_fixedHeight ? m_maxHeight : qMin(m_maxHeight, rows * MemberCheckDelegate::kRowHeight + 2);
    return QSize(CheckListView::sizeHint().width(), height);
}
